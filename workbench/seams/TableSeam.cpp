/*
 * Hands out one TableSignals object, made on first use, shared by all callers.
 */
#include "TableSeam.hpp"

TableSignals &TableSignals::instance()
{
    static TableSignals hub;
    return hub;
}
