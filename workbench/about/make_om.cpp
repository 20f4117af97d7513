// Writes the about box's sound as a WAVE file (run by the build).
#include "AboutLogic.hpp"

#include <QFile>
#include <QString>

#include <cstdio>

using kv::about::omWave;

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv_make_om OUT.wav\n");
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    const QByteArray wave = omWave();
    if (!out.open(QIODevice::WriteOnly) || out.write(wave) != wave.size()) {
        std::fprintf(stderr, "kv_make_om: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
