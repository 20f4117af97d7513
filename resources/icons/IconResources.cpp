/*
 * Builds resource paths for shipped icons: iconResource("edit-copy", 16) gives
 * ":/icons/16/edit-copy.png".
 */
#include "IconResources.hpp"

QString iconResource(const char *name, int size)
{
    return QStringLiteral(":/icons/%1/%2.png").arg(size).arg(QLatin1String(name));
}

QString appIconResource(int size) { return iconResource("kaveltor", size); }

QString appIconSvgResource() { return QStringLiteral(":/icons/kaveltor.svg"); }
