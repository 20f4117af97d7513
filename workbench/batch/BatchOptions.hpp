// The batch window's "Font Settings" dialog: the font, size, colour and
// style of the three batch text styles, kept in the settings and applied to
// the batch window's style sheet.
#pragma once

#include "BatchLogic.hpp"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class TBatchForm;

class TBatchOptionsForm : public QDialog {
    Q_OBJECT
public:
    explicit TBatchOptionsForm(TBatchForm &form, QWidget *parent = nullptr);

    // The stored fonts into the groups (each missing value written first).
    void FormShow();
    // A group's font dialog.
    void btnDevClick() { chooseFont(0); }
    void btnRomClick() { chooseFont(1); }
    void btnEngClick() { chooseFont(2); }
    // Stores the groups and applies them to the batch window, then closes.
    void btnOKClick();
    // Stores the defaults and applies them at once; the dialog stays open.
    void btnDefaultClick();

    const kv::batch::BatchFonts &groups() const { return groups_; }

private:
    void chooseFont(int group);
    void showGroup(int group);
    void applyToWindow();

    TBatchForm &form_;
    kv::batch::BatchFonts groups_ = kv::batch::defaultBatchFonts();
    std::array<QLineEdit *, 3> edits_{};
};
