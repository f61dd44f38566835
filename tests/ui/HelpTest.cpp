#include "support/TestModalQuestions.h"
#include "support/TestSupport.h"
#include "ui/Help.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <system_error>

namespace tallomir {
namespace {

QByteArray EmbeddedPdf()
{
    QFile LResource(QStringLiteral(":/TALLOMIR_HELP_PDF"));
    return LResource.open(QIODevice::ReadOnly) ? LResource.readAll() : QByteArray();
}

class HelpDocument : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FTemp.isValid()); }

    // A desktop opener that records what it was asked to open.
    void InstallOpener(const QByteArray& AScript)
    {
        const QString LBin = FTemp.filePath(QStringLiteral("bin"));
        QDir().mkpath(LBin);
        const QString LOpener = LBin + QStringLiteral("/xdg-open");
        test::WriteAll(LOpener, "#!/bin/sh\n" + AScript);
        QFile::setPermissions(LOpener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        FPath = std::make_unique<test::TScopedEnv>("PATH", LBin.toUtf8() + ":/usr/bin:/bin");
    }

    QTemporaryDir FTemp;
    test::TScopedEnv FTmpDir{"TMPDIR", FTemp.path().toUtf8()};
    std::unique_ptr<test::TScopedEnv> FPath;
};

TEST_F(HelpDocument, EmbeddedDocumentIsAPdf)
{
    const QByteArray LPdf = EmbeddedPdf();
    EXPECT_TRUE(LPdf.startsWith("%PDF-"));
    EXPECT_TRUE(LPdf.trimmed().endsWith("%%EOF"));
    EXPECT_GT(LPdf.size(), 10000);
}

// German, French and Spanish have guides of their own; Italian reads the English one.
TEST_F(HelpDocument, EachLanguageWithAGuideGetsItsOwnPdf)
{
    std::map<TLanguage, QByteArray> LPdfs;
    for (const TLanguage LLanguage : AllLanguages) {
        const test::TScopedLanguage LScoped(LLanguage);
        LPdfs[LLanguage] = EmbeddedPdf();
        EXPECT_TRUE(LPdfs[LLanguage].startsWith("%PDF-")) << LanguageCode(LLanguage).toStdString();
    }
    EXPECT_EQ(LPdfs[TLanguage::Italian], LPdfs[TLanguage::English]);
    const std::set<QByteArray> LDistinct{LPdfs[TLanguage::English], LPdfs[TLanguage::German], LPdfs[TLanguage::French],
                                         LPdfs[TLanguage::Spanish]};
    EXPECT_EQ(LDistinct.size(), 4u);
}

TEST_F(HelpDocument, WrittenAnewOnEveryRequest)
{
    const QString LExpected = FTemp.filePath(QStringLiteral("Tallomir/tallomir.pdf"));
    EXPECT_EQ(ExtractHelpPdf(), LExpected);
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());

    // Damaged, then deleted, then its folder deleted: each request puts the whole document back.
    test::WriteAll(LExpected, "junk");
    EXPECT_EQ(ExtractHelpPdf(), LExpected);
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());
    ASSERT_TRUE(QFile::remove(LExpected));
    ExtractHelpPdf();
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());
    ASSERT_TRUE(QDir(FTemp.filePath(QStringLiteral("Tallomir"))).removeRecursively());
    ExtractHelpPdf();
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());
}

TEST_F(HelpDocument, OpensTheWrittenFileWithTheDesktopOpener)
{
    const QString LRecord = FTemp.filePath(QStringLiteral("opened.txt"));
    InstallOpener("printf %s \"$1\" > '" + LRecord.toUtf8() + "'\n");
    test::TScopedModalAnswers LAnswers;
    OpenHelp();
    OpenHelp();
    EXPECT_TRUE(LAnswers->Shown.isEmpty()) << LAnswers->Shown.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(LRecord); }, 5000));
    EXPECT_EQ(QString::fromUtf8(test::ReadAll(LRecord)), FTemp.filePath(QStringLiteral("Tallomir/tallomir.pdf")));
}

TEST_F(HelpDocument, NoOpenerSaysSoWithTheReason)
{
    FPath = std::make_unique<test::TScopedEnv>("PATH", FTemp.path().toUtf8());
    test::TScopedModalAnswers LAnswers;
    OpenHelp();
    EXPECT_EQ(LAnswers->Shown, QStringList(QStringLiteral("Could not open the help (no program for PDF files?): ") +
                                           QString::fromStdString(std::generic_category().message(ENOENT))));
    EXPECT_TRUE(QFile::exists(FTemp.filePath(QStringLiteral("Tallomir/tallomir.pdf"))));
}

TEST_F(HelpDocument, UnwritableTemporaryFolderShowsTheSystemsErrorText)
{
    // A file where the folder should be refuses the folder even to root, who may write anywhere.
    InstallOpener("exit 0\n");
    const QString LBlocked = FTemp.filePath(QStringLiteral("blocked"));
    test::WriteAll(LBlocked, "not a folder");
    test::TScopedEnv LTmpDir("TMPDIR", LBlocked.toUtf8());
    test::TScopedModalAnswers LAnswers;
    OpenHelp();
    const QString LSystemText = QString::fromStdString(std::generic_category().message(ENOTDIR));
    ASSERT_EQ(LAnswers->Shown.size(), 1);
    EXPECT_TRUE(LAnswers->Shown[0].endsWith(QStringLiteral(": ") + LSystemText)) << LAnswers->Shown[0].toStdString();
    EXPECT_TRUE(LAnswers->Shown[0].startsWith(LBlocked)) << LAnswers->Shown[0].toStdString();
}

}  // namespace
}  // namespace tallomir
