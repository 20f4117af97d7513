// The small box that follows every batch run: what to do next.
#pragma once

#include <QDialog>

class QLabel;

class TBatchCompleteForm : public QDialog {
    Q_OBJECT
public:
    static const QString CompleteHeading; // "Batch Conversion complete!"
    static const QString ErrorHeading;    // a run that ended on an error

    // Centred over over (the main window).
    explicit TBatchCompleteForm(const QString &heading, QWidget *over = nullptr);

    // The three links: 1 open the destination folder, 2 convert another
    // batch, 3 return to the main window.
    void Label3Click() { done(1); }
    void Label4Click() { done(2); }
    void Label5Click() { done(3); }
    QString heading() const;

protected:
    // Closing the box any other way counts as "Convert another batch".
    void reject() override { done(2); }

private:
    QLabel *heading_ = nullptr;
};
