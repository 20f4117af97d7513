#include "kaveltor/richtext/Codec8.hpp"

#include "kaveltor/richtext/charmap.hpp"

namespace kv::richtext {

QChar Codec8::toChar(unsigned char byte) { return QChar(charFromByte(byte)); }

QString Codec8::toUnicode(std::string_view bytes)
{
    QString out(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar *dst = out.data();
    for (char ch : bytes)
        *dst++ = QChar(charFromByte(static_cast<unsigned char>(ch)));
    return out;
}

std::string Codec8::fromUnicode(QStringView text)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += '?';
            ++i;
            continue;
        }
        const int b = byteFromChar(c.unicode());
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

} // namespace kv::richtext
