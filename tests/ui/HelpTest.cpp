/*
 * Tests the embedded PDF guide: that ExtractHelpPdf writes it afresh under XDG_RUNTIME_DIR on each
 * call and picks it by the language of the texts. It also checks that OpenHelp hands the written
 * path to xdg-open or reports failure through the modal questions. The fixture points
 * XDG_RUNTIME_DIR and TMPDIR into a temporary folder and can put a shell-script xdg-open first on
 * PATH.
 */
#include "support/TestModalQuestions.h"
#include "support/TestSupport.h"
#include "ui/Help.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <gtest/gtest.h>
#include <set>
#include <system_error>

namespace tallomir {
namespace {

// The guide the program writes for the language of its texts.
QByteArray EmbeddedPdf()
{
    // ExtractHelpPdf returns the path it wrote, read back whole here.
    return test::ReadAll(ExtractHelpPdf());
}

class HelpDocument : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTemp.isValid());
        ASSERT_TRUE(QDir().mkpath(FRuntime));
        // The runtime folder is made owner-only, as a real XDG_RUNTIME_DIR is.
        QFile::setPermissions(FRuntime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A desktop opener that records what it was asked to open.
    void InstallOpener(const QByteArray& AScript)
    {
        const QString LBin = FTemp.filePath(QStringLiteral("bin"));
        QDir().mkpath(LBin);
        const QString LOpener = LBin + QStringLiteral("/xdg-open");
        test::WriteAll(LOpener, "#!/bin/sh\n" + AScript);
        QFile::setPermissions(LOpener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The script's folder comes first so this xdg-open is the one found; /usr/bin:/bin keep
        // the usual tools.
        FPath = std::make_unique<test::TScopedEnv>("PATH", LBin.toUtf8() + ":/usr/bin:/bin");
    }

    QTemporaryDir FTemp;
    const QString FRuntime = FTemp.filePath(QStringLiteral("run"));
    test::TScopedEnv FRuntimeDir{"XDG_RUNTIME_DIR", FRuntime.toUtf8()};
    // Where the guide went before: a folder every account shares.
    test::TScopedEnv FTmpDir{"TMPDIR", FTemp.filePath(QStringLiteral("tmp")).toUtf8()};
    // Every test expects the guide at this path inside the runtime folder.
    const QString FExpected = FRuntime + QStringLiteral("/tallomir-help/tallomir.pdf");
    std::unique_ptr<test::TScopedEnv> FPath;
};

TEST_F(HelpDocument, EmbeddedDocumentIsAPdf)
{
    const QByteArray LPdf = EmbeddedPdf();
    EXPECT_TRUE(LPdf.startsWith("%PDF-"));
    EXPECT_TRUE(LPdf.trimmed().endsWith("%%EOF"));
    EXPECT_GT(LPdf.size(), 10000);
}

// Every language has a guide of its own, chosen by the texts' language even where the formats locale (which Qt's
// default follows) is another one.
TEST_F(HelpDocument, EachLanguageGetsItsOwnPdf)
{
    std::set<QByteArray> LDistinct;
    QByteArray LEnglish;
    for (const TLanguage LLanguage : AllLanguages) {
        const test::TScopedLanguage LScoped(LLanguage);
        const QByteArray LPdf = EmbeddedPdf();
        EXPECT_TRUE(LPdf.startsWith("%PDF-")) << LanguageCode(LLanguage).toStdString();
        LDistinct.insert(LPdf);
        if (LLanguage == TLanguage::English)
            LEnglish = LPdf;
    }
    // One distinct document per language, so no two languages share a guide.
    EXPECT_EQ(LDistinct.size(), AllLanguages.size());
    const test::TScopedLanguage LEnglishTexts(TLanguage::English);
    // Set after the English scope so only the formats locale differs; the guide must still be the
    // English one.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(EmbeddedPdf(), LEnglish);
}

TEST_F(HelpDocument, WrittenAnewOnEveryRequest)
{
    const QString LExpected = FExpected;
    EXPECT_EQ(ExtractHelpPdf(), LExpected);
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());

    // Damaged, then deleted, then its folder deleted: each request puts the whole document back.
    test::WriteAll(LExpected, "junk");
    EXPECT_EQ(ExtractHelpPdf(), LExpected);
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());
    ASSERT_TRUE(QFile::remove(LExpected));
    ExtractHelpPdf();
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());
    // Removing the folder too checks that extraction recreates it.
    ASSERT_TRUE(QDir(FRuntime + QStringLiteral("/tallomir-help")).removeRecursively());
    ExtractHelpPdf();
    EXPECT_EQ(test::ReadAll(LExpected), EmbeddedPdf());
}

TEST_F(HelpDocument, OpensTheWrittenFileWithTheDesktopOpener)
{
    const QString LRecord = FTemp.filePath(QStringLiteral("opened.txt"));
    // The script writes its first argument, the path it was asked to open, into LRecord.
    InstallOpener("printf %s \"$1\" > '" + LRecord.toUtf8() + "'\n");
    test::TScopedModalAnswers LAnswers;
    OpenHelp();
    // A second call must work with the file already in place and show nothing either.
    OpenHelp();
    EXPECT_TRUE(LAnswers->Shown.isEmpty()) << LAnswers->Shown.join(QLatin1Char('\n')).toStdString();
    // The opener runs as a separate process, so the record appears only later; up to 5 s is
    // allowed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(LRecord); }, 5000));
    EXPECT_EQ(QString::fromUtf8(test::ReadAll(LRecord)), FExpected);
    // The old shared TMPDIR location must never be created.
    EXPECT_FALSE(QDir(FTemp.filePath(QStringLiteral("tmp"))).exists());
}

TEST_F(HelpDocument, NoOpenerSaysSoWithTheReason)
{
    // PATH holds only the temporary root, where no xdg-open exists, so starting it fails with
    // ENOENT.
    FPath = std::make_unique<test::TScopedEnv>("PATH", FTemp.path().toUtf8());
    test::TScopedModalAnswers LAnswers;
    OpenHelp();
    EXPECT_EQ(LAnswers->Shown, QStringList(QStringLiteral("Could not open the help (no program for PDF files?): ") +
                                           QString::fromStdString(std::generic_category().message(ENOENT))));
    // The guide is still written even though it could not be opened.
    EXPECT_TRUE(QFile::exists(FExpected));
}

TEST_F(HelpDocument, UnwritableFolderShowsTheSystemsErrorText)
{
    // A file where the folder should be refuses the folder even to root, who may write anywhere.
    InstallOpener("exit 0\n");
    const QString LBlocked = FRuntime + QStringLiteral("/tallomir-help");
    // A plain file at the folder's path makes creating the folder fail.
    test::WriteAll(LBlocked, "not a folder");
    test::TScopedModalAnswers LAnswers;
    OpenHelp();
    ASSERT_EQ(LAnswers->Shown.size(), 1);
    const QString LShown = LAnswers->Shown[0];
    EXPECT_TRUE(LShown.startsWith(LBlocked + QStringLiteral(": "))) << LShown.toStdString();
    // Either errno text is accepted, as the system may report the clash as ENOTDIR or EEXIST.
    EXPECT_TRUE(LShown.endsWith(QString::fromStdString(std::generic_category().message(ENOTDIR))) ||
                LShown.endsWith(QString::fromStdString(std::generic_category().message(EEXIST))))
        << LShown.toStdString();
}

}  // namespace
}  // namespace tallomir
