// GoogleTest main with a QApplication (offscreen unless told otherwise) and
// the display fonts loaded, as the workbench has them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const QDir fonts(QStringLiteral(KV_FONT_DIR));
    for (const QString &file : fonts.entryList({QStringLiteral("*.ttf")}))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
