// How a window asks for help: the contents of the help pages, the topic of
// a help context number, or the index at a keyword. The start-up connects
// the windows to the help viewer through it; a request that the help cannot
// serve (no help pages in the program folder, an unknown number) is dropped
// without a message.
#pragma once

#include "kaveltor/platform/HelpContexts.hpp"

#include <QString>

class HelpSeam {
public:
    virtual ~HelpSeam() = default;
    virtual void showHelpContents() = 0;
    virtual void showHelpContext(int context) = 0;
    virtual void showHelpKeyword(const QString &keyword) = 0;
};
