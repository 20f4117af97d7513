/*
 * Accepts a link only if it parses strictly as a mailto address with a path, or as an http(s) URL
 * with a host.
 */
#include "kaveltor/platform/Shell.hpp"

#include <QUrl>

bool isAllowedLink(const QString &target)
{
    QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
