// The module variables of the windows opened on their own by a command:
// each is written only by its window's area, as the window opens and goes.
#pragma once

#include <QPointer>

class TBatchForm;
class TReverseForm;
class TSplashForm;

// The reverse window created last.
extern QPointer<TReverseForm> ReverseForm;
// The batch window, once created (none after it has closed).
extern QPointer<TBatchForm> BatchForm;
// The about box created last, while it exists.
extern QPointer<TSplashForm> SplashForm;
