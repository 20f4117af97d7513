// The options dialog: the layout of new document windows, the three
// conversion options, the toolbar system and the "Open with Kaveltor" file
// association, with a small live preview of the layout and toolbar choice.
// Nothing is written before OK, except what a Yes to the reset question
// writes at once (colours and fonts).
#pragma once

#include "Association.hpp"
#include "OptionsLogic.hpp"
#include "HelpSeam.hpp"
#include "OptionsSeam.hpp"

#include <QDialog>
#include <QStringList>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The help context of a control (F1 on a focused control, or on the part
// holding it; one of helpcontext's numbers) is kept in this widget property.
namespace optionshelp {
inline constexpr char Property[] = "helpContext";
} // namespace optionshelp

struct OptionsDeps {
    QString dataHome;    // the user's data folder: the association's files
    QString configHome;  // the user's config folder: the defaults the association keeps
    QString programPath; // the program the association runs
    // F1 and Help show this help context; none: they do nothing.
    std::function<void(int context)> showHelp;
};

class TOptionsForm : public QDialog {
    Q_OBJECT
public:
    TOptionsForm(const OptionsHost &host, const OptionsDeps &deps);
    ~TOptionsForm() override;

    // A new dialog, shown modally over the host's window and freed when it
    // closes.
    static void run(const OptionsHost &host, const OptionsDeps &deps);

    // Handlers.
    void FormCreate();
    void btnOKClick();
    void btnDefaultClick();
    void btHelpClick();
    void chkItransBottomClick();
    void chkTiledClick();
    void grpToolbarStyleClick();
    void chkShortcutMenuClick();
    void edtExtensionsChange();

    // The extensions associated when the dialog opened, and those OK took
    // from the edit.
    QStringList FoundExtensions;
    QStringList NewExtensions;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createPreview();
    kv::options::OptionsValues values() const;
    void setValues(const kv::options::OptionsValues &values);
    void placeConversionPanels();
    void showHelp(int context);

    OptionsHost host_;
    OptionsDeps deps_;
    kv::options::FileAssociation association_;

    QCheckBox *chkItransBottom = nullptr, *chkTiled = nullptr;
    QCheckBox *chkldcode = nullptr, *chkkshcode = nullptr;
    QRadioButton *btnhalanta = nullptr, *btnya = nullptr;
    QGroupBox *grpToolbarStyle = nullptr;
    QButtonGroup *toolbarItems_ = nullptr;
    QCheckBox *chkShortcutMenu = nullptr;
    QLineEdit *edtExtensions = nullptr;
    QPushButton *btnDefault = nullptr, *btnOK = nullptr, *btnCancel = nullptr, *btHelp = nullptr;

    // The preview.
    QFrame *Panel1 = nullptr;
    QLabel *imgRibbonBar = nullptr, *imgToolbar = nullptr;
    QWidget *previewBody_ = nullptr;
    QFrame *Panel8 = nullptr, *Panel9 = nullptr;
    QTabWidget *Page1 = nullptr;
    QList<QFrame *> conversionPanels_; // Panel5, Panel6, Panel11
    QList<QPushButton *> previewButtons_; // "Convert", "Stop"
};
