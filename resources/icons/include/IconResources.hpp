// Where the shipped command icons are: ":/icons/<size>/<name>.png", by
// their freedesktop names, compiled into the program with the set's licence
// (":/icons/COPYING").
#pragma once

#include <QString>

QString iconResource(const char *name, int size);
