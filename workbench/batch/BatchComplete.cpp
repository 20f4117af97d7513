/*
 * Builds the frameless box shown after a batch run. It has a coloured header with the heading and
 * a question, then three link labels. Their clicks call Label3Click, Label4Click or Label5Click,
 * which end the dialog with 1, 2 or 3. LinkLabel is a QLabel that underlines itself and turns red
 * while hovered. It runs its stored function when the left button is released inside it. The box
 * has a fixed size and is centred over the window it is given.
 */
#include "BatchComplete.hpp"

#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

const QString TBatchCompleteForm::CompleteHeading = QStringLiteral("Batch Conversion complete!");
const QString TBatchCompleteForm::ErrorHeading = QStringLiteral("Batch Conversion stopped on an error!");

namespace {

// A label used as a link: blue, red and underlined under the mouse.
class LinkLabel final : public QLabel {
public:
    LinkLabel(const QString &text, std::function<void()> click, QWidget *parent)
        : QLabel(text, parent), click_(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
        setLook(false);
    }

protected:
    void enterEvent(QEnterEvent *) override { setLook(true); }
    void leaveEvent(QEvent *) override { setLook(false); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Only a release inside the label counts, so pressing on the link and dragging off before
        // releasing does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            click_();
    }

private:
    void setLook(bool hot)
    {
        // Copies the font and palette and changes only the underline and the WindowText colour.
        // The constructor calls this with false, so the label looks like a link before any hover.
        QFont f = font();
        f.setUnderline(hot);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, hot ? Qt::red : Qt::blue);
        setPalette(p);
    }

    std::function<void()> click_;
};

} // namespace

TBatchCompleteForm::TBatchCompleteForm(const QString &heading, QWidget *over)
    : QDialog(over, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("BatchCompleteForm"));
    // The fixed size makes rect() valid before the box is shown, and the centring at the end of
    // the constructor depends on that.
    setFixedSize(238, 175);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(254, 247, 231));
    setPalette(p);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("Panel1"));
    header->setAutoFillBackground(true);
    QPalette hp = header->palette();
    hp.setColor(QPalette::Window, QColor(248, 184, 163));
    header->setPalette(hp);
    auto *headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(12, 8, 12, 8);
    heading_ = new QLabel(heading, header);
    heading_->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading_->font();
    bold.setBold(true);
    heading_->setFont(bold);
    heading_->setWordWrap(true);
    auto *question = new QLabel(QStringLiteral("What do you want to do?"), header);
    question->setObjectName(QStringLiteral("Label2"));
    headerLayout->addWidget(heading_);
    headerLayout->addWidget(question);
    layout->addWidget(header);
    layout->addStretch(1);

    const struct {
        const char *name;
        const char *text;
        void (TBatchCompleteForm::*click)();
    } links[] = {{"Label3", "Open destination folder", &TBatchCompleteForm::Label3Click},
                 {"Label4", "Convert another batch of files", &TBatchCompleteForm::Label4Click},
                 {"Label5", "Return to Kaveltor", &TBatchCompleteForm::Label5Click}};
    for (const auto &link : links) {
        // The lambda captures this and the member pointer by value, so each label calls its own
        // LabelNClick on this dialog.
        auto *label = new LinkLabel(QLatin1String(link.text), [this, click = link.click] { (this->*click)(); }, this);
        label->setObjectName(QLatin1String(link.name));
        label->setContentsMargins(20, 0, 0, 0);
        layout->addWidget(label);
    }
    layout->addStretch(1);

    // Centres on the top-level window of over. For example, a window at (100,100) sized 800x600
    // has centre (499,399), and rect() has centre (118,87), so the box moves to (381,312). Without
    // over, no position is set here.
    if (over) {
        const QRect frame = over->window()->geometry();
        move(frame.center() - rect().center());
    }
}

QString TBatchCompleteForm::heading() const { return heading_->text(); }
