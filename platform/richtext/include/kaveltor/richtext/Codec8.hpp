// Codec8: 8-bit font text <-> QString, through the one Windows-1252 based
// table of the code sets (the five bytes Windows-1252 leaves out map to the
// C1 controls of the same value). Every byte round-trips. This is the only
// place where 8-bit texts become characters; Qt's own codecs never see them.
#pragma once

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace kv::richtext {

class Codec8 {
public:
    static QString toUnicode(std::string_view bytes);
    // Characters with no byte become '?' (a surrogate pair counts once).
    static std::string fromUnicode(QStringView text);
    static QChar toChar(unsigned char byte);
};

} // namespace kv::richtext
