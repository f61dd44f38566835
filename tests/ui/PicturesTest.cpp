/*
 * Checks the program and tutorial picture lists: how many entries each has, that every entry
 * renders at the asked size with visible content, that tutorial pages are letterboxed when fitted,
 * that indexes outside a list give null results, and that a display scale multiplies the pixel
 * size.
 */
#include "ui/Pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tallomir {
namespace {

// The share of pixels a picture paints; zero for a picture that failed to load.
double PaintedShare(const QPixmap& APixmap)
{
    // ARGB32 gives every pixel an alpha channel, so a transparent background counts as unpainted.
    const QImage LImage = APixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int LPainted = 0;
    for (int Y = 0; Y < LImage.height(); ++Y)
        for (int X = 0; X < LImage.width(); ++X)
            LPainted += qAlpha(LImage.pixel(X, Y)) > 0 ? 1 : 0;
    // For a null image the loops never run, and this check returns 0 before the division could be
    // by zero.
    return LImage.isNull() ? 0 : double(LPainted) / (LImage.width() * LImage.height());
}

TEST(Pictures, EveryListHasItsPicturesAndEachOneDraws)
{
    struct TCase {
        const char* Name;
        TImageList List;
        int Count;
    };
    const TCase LCases[] = {
        {"program", ProgramPictures(), PictureCount},
        {"tutorial", TutorialImages(), 4},
    };
    for (const TCase& LCase : LCases) {
        ASSERT_EQ(LCase.List.Count(), LCase.Count) << LCase.Name;
        for (int I = 0; I < LCase.Count; ++I)
            for (const int LSize : {16, 24}) {
                const QPixmap LPicture = LCase.List.Pixmap(I, QSize(LSize, LSize));
                EXPECT_EQ(LPicture.size(), QSize(LSize, LSize)) << LCase.Name << " " << I;
                // Above 5% means at least 13 of 256 pixels at 16 px, and at least 29 of 576 at 24
                // px.
                EXPECT_GT(PaintedShare(LPicture), 0.05) << LCase.Name << " " << I << " at " << LSize;
            }
    }
}

TEST(Pictures, TutorialPagesKeepTheirShape)
{
    const TImageList LPages = TutorialImages();
    for (int I = 0; I < LPages.Count(); ++I)
        EXPECT_EQ(LPages.NaturalSize(I), QSize(836, 470));
    // Fitted into a square, a page is centred with empty bands above and below.
    const QImage LFitted = LPages.Pixmap(0, QSize(200, 200)).toImage();
    // Scaled into 200x200, an 836x470 page is about 112 px high, which leaves bands of about 44 px
    // above and below.
    EXPECT_EQ(qAlpha(LFitted.pixel(100, 2)), 0);
    EXPECT_GT(qAlpha(LFitted.pixel(100, 100)), 0);
}

TEST(Pictures, IndexOutsideTheListGivesNothing)
{
    const TImageList LList = ProgramPictures();
    EXPECT_TRUE(LList.Pixmap(-1, QSize(16, 16)).isNull());
    EXPECT_TRUE(LList.Pixmap(PictureCount, QSize(16, 16)).isNull());
    EXPECT_TRUE(LList.Icon(PictureCount).isNull());
    EXPECT_FALSE(AppIcon().isNull());
}

TEST(Pictures, DrawnSharpForTheDisplayScale)
{
    const QPixmap LPicture = ProgramPictures().Pixmap(PictureIndex(TPicture::Logo), QSize(16, 16), 2.0);
    // A 16x16 logical size at scale 2.0 means 32x32 device pixels.
    EXPECT_EQ(LPicture.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(LPicture.devicePixelRatio(), 2.0);
}

}  // namespace
}  // namespace tallomir
