// Build-time tool: draws the program's SVG icon as the PNG sizes of the hicolor theme.
// Usage: tallomir_iconpng SOURCE.svg OUTPUT_DIR SIZE...   (writes OUTPUT_DIR/SIZExSIZE/apps/tallomir.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Sizes are checked one at a time while drawing. A bad size late in the list exits with 2 after
// the earlier PNGs are already written.
int main(int argc, char** argv)
{
    QGuiApplication LApp(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s SOURCE.svg OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    QSvgRenderer LRenderer(QString::fromLocal8Bit(argv[1]));
    if (!LRenderer.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG picture\n", argv[1]);
        return 1;
    }
    const QString LOutput = QString::fromLocal8Bit(argv[2]);
    for (int LIndex = 3; LIndex < argc; ++LIndex) {
        bool LNumber = false;
        // toInt rejects text such as "48px". Limiting sizes to 1 to 1024 caps each image at 1024
        // by 1024 pixels.
        const int LSize = QString::fromLocal8Bit(argv[LIndex]).toInt(&LNumber);
        if (!LNumber || LSize <= 0 || LSize > 1024) {
            std::fprintf(stderr, "%s: not a size\n", argv[LIndex]);
            return 2;
        }
        // A new QImage holds uninitialized pixels, so it is cleared to transparent before drawing.
        QImage LImage(LSize, LSize, QImage::Format_ARGB32);
        LImage.fill(Qt::transparent);
        QPainter LPainter(&LImage);
        LPainter.setRenderHint(QPainter::Antialiasing);
        LRenderer.render(&LPainter);
        // Painting is ended before the image is saved.
        LPainter.end();
        // For an OUTPUT_DIR of out and size 48, this gives out/48x48/apps.
        const QString LFolder = QStringLiteral("%1/%2x%2/apps").arg(LOutput).arg(LSize);
        if (!QDir().mkpath(LFolder) || !LImage.save(LFolder + QStringLiteral("/tallomir.png"))) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(LFolder));
            return 1;
        }
    }
    return 0;
}
