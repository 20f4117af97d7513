// Where the shipped command icons are: ":/icons/<size>/<name>.png", by
// their freedesktop names, compiled into the program with the set's licence
// (":/icons/COPYING").
#pragma once

#include <QString>

QString iconResource(const char *name, int size);

// The program's own icon: ":/icons/<size>/kaveltor.png" in each of these
// sizes, and its drawing ":/icons/kaveltor.svg".
inline constexpr int AppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
QString appIconResource(int size);
QString appIconSvgResource();
