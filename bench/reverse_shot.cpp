// Pictures of the main window with the reverse-conversion window open, in
// both toolbar systems (a look at the result): the ITRANS file is converted
// in a document window, its Devanagari and transliteration go to the three
// tabs, which convert them back.
//
//   kv_reverse_shot file.itx out-prefix
//
// Writes out-prefix-ribbon-tab1.png, -tab3.png and out-prefix-toolbars-tab1.png, -tab2.png.
#include "reverse_harness.hpp"

#include "MDI.hpp"

#include "kaveltor/richtext/RichPane.hpp"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QTabWidget>

#include <vector>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QString fonts = QCoreApplication::applicationDirPath() + QStringLiteral("/fonts/");
    for (const QString &f : QDir(fonts).entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(fonts + f);
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    for (const bool ribbon : {true, false}) {
        ReverseHarness h(ribbon, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
        h.documents.OpenFile(QString::fromLocal8Bit(argv[1]));
        TChildForm *doc = ChildForm;
        if (!doc)
            return 1;
        // The document's Devanagari and transliteration outputs.
        kv::richtext::StyledDocument converted[2];
        for (int kind = 0; kind < 2; ++kind) {
            doc->Page1->setCurrentIndex(kind);
            ConvertStart(doc);
            waitUntil([doc] { return doc->driver->ActiveViewThreads == 0; });
            converted[kind] = (kind == 0 ? doc->SanskritMemo : doc->RomanMemo)->toDocument();
        }
        // Yes to the entry's question, No to All to the document's.
        h.asker.answers = {Asker::Yes, Asker::NoToAll};
        TReverseForm *f = h.openReverse();
        if (!f)
            return 1;
        // As Open fills them: shown from their start.
        for (auto [source, text] : {std::pair{f->SanskritMemo1, &converted[0]}, std::pair{f->RomanMemo1, &converted[1]},
                                    std::pair{f->SanskritMemo2, &converted[0]}}) {
            source->setContent(*text);
            source->moveCursor(QTextCursor::Start);
        }
        for (int tab = 0; tab < 3; ++tab) {
            f->PageControl1->setCurrentIndex(tab);
            f->btnConvert1Click();
        }
        waitUntil([f] { return !f->anyConverting(); });
        const std::vector<int> shown = ribbon ? std::vector<int>{0, 2} : std::vector<int>{0, 1};
        for (int tab : shown) {
            f->PageControl1->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            h.form->grab().save(prefix + (ribbon ? QStringLiteral("-ribbon") : QStringLiteral("-toolbars")) +
                                QStringLiteral("-tab%1.png").arg(tab + 1));
        }
    }
    return 0;
}
