// Build-time tool: turns the help source (HTML in Qt's rich-text subset, styled by help.css beside it) into the PDF
// that the program embeds.
// Usage: tallomir_helppdf SOURCE.html OUTPUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QTextStream>
#include <QUrl>

#include <cstdio>

namespace {

// SVG pictures are drawn large enough to stay sharp when printed; Qt's image reader would draw them at the
// size of their view box.
class THelpDocument : public QTextDocument {
protected:
    QVariant loadResource(int AType, const QUrl& AName) override
    {
        if (AType == QTextDocument::ImageResource && AName.path().endsWith(QLatin1String(".svg"))) {
            QSvgRenderer LRenderer(baseUrl().resolved(AName).toLocalFile());
            if (LRenderer.isValid()) {
                QImage LImage(LRenderer.defaultSize().scaled(512, 512, Qt::KeepAspectRatio), QImage::Format_ARGB32);
                LImage.fill(Qt::transparent);
                QPainter LPainter(&LImage);
                LRenderer.render(&LPainter);
                return LImage;
            }
        }
        return QTextDocument::loadResource(AType, AName);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication LApp(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.html OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    QFile LSource(QString::fromLocal8Bit(argv[1]));
    if (!LSource.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(LSource.errorString()));
        return 1;
    }
    const QString LHtml = QString::fromUtf8(LSource.readAll());
    // The guides of all languages share one style sheet, help.css beside them.
    QFile LStyle(QFileInfo(LSource).absolutePath() + QStringLiteral("/help.css"));
    if (!LStyle.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(LStyle.fileName()), qPrintable(LStyle.errorString()));
        return 1;
    }

    THelpDocument LDocument;
    LDocument.setBaseUrl(QUrl::fromLocalFile(QFileInfo(LSource).absolutePath() + QLatin1Char('/')));
    LDocument.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    LDocument.setDocumentMargin(0);
    LDocument.setDefaultStyleSheet(QString::fromUtf8(LStyle.readAll()));
    LDocument.setHtml(LHtml);

    const QString LOutput = QString::fromLocal8Bit(argv[2]);
    QPdfWriter LWriter(LOutput);
    LWriter.setTitle(LDocument.metaInformation(QTextDocument::DocumentTitle));
    LWriter.setCreator(QStringLiteral("Tallomir"));
    LWriter.setResolution(300);
    // QTextDocument::print adds margins of 2 cm itself.
    LWriter.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    LDocument.print(&LWriter);
    if (!QFileInfo(LOutput).isFile() || QFileInfo(LOutput).size() == 0) {
        std::fprintf(stderr, "%s: the PDF was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
