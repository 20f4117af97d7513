// The options dialog's preview: a small picture of the main window with the
// chosen toolbar system and a document in the chosen layout.
#include "options.hpp"

#include "Panes.hpp"
#include "StyleFacts.hpp"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// 273 plus this width is 627 of the 635-wide dialog; the height leaves room above the buttons at y
// 320.
constexpr int PreviewWidth = 354;
constexpr int PreviewHeight = 218;
// The tiled panels: 115 wide, below a strip of 19 for the two buttons.
constexpr int TiledTop = 19;
constexpr int TiledWidth = 115;
// Each left is the previous one plus 115 and a 2-pixel gap: 1 + 117 = 118, 118 + 117 = 235, the
// last panel ending at 350.
constexpr int TiledLefts[3] = {1, 118, 235};
const char *const TabCaptions[3] = {"Devanagari", "Transliteration", "Combined"};
// Index k matches TabCaptions[k] and OutputPanes[k].
const char *const PanelNames[3] = {"Panel5", "Panel6", "Panel11"};

QFrame *colourPanel(const QString &name, quint32 bgr, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    // Without auto-fill a plain QFrame would not paint the palette's Window colour.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(bgrToRgb(bgr)));
    panel->setPalette(palette);
    return panel;
}

// The ribbon as a picture: its caption and tabs, and a band of groups.
QPixmap ribbonPicture(int width)
{
    // A fixed 46-pixel height; the gradient runs top to bottom over it.
    QPixmap pixmap(width, 46);
    QPainter p(&pixmap);
    QLinearGradient band(0, 0, 0, 46);
    band.setColorAt(0, QColor(0xDB, 0xE7, 0xF6));
    band.setColorAt(1, QColor(0xC4, 0xD7, 0xEE));
    p.fillRect(pixmap.rect(), band);
    QFont f = p.font();
    f.setPixelSize(8);
    p.setFont(f);
    p.setBrush(QColor(0x3B, 0x6E, 0xB4));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(3, 2, 14, 14));
    p.setPen(QColor(0x15, 0x42, 0x8B));
    int x = 24;
    for (const char *tab : {"Home", "Editing", "Preferences"}) {
        // Each tab is as wide as its text plus 10 pixels; only the first, at x 24, is filled and
        // framed as the selected one.
        const QRect r(x, 3, p.fontMetrics().horizontalAdvance(QLatin1String(tab)) + 10, 12);
        if (x == 24) {
            p.fillRect(r, QColor(0xF4, 0xF8, 0xFF));
            p.drawRect(r.adjusted(0, 0, -1, 0));
        }
        p.drawText(r, Qt::AlignCenter, QLatin1String(tab));
        // The next tab starts 4 pixels past this one's right edge.
        x = r.right() + 4;
    }
    p.fillRect(QRect(2, 16, width - 4, 28), QColor(0xF4, 0xF8, 0xFF));
    for (int group = 0; group < 4; ++group) {
        // The groups split the width in four: for a width of 350, (350 - 8) is 342, giving lefts
        // 6, 91, 177 and 262, each with three 14-pixel buttons at 18-pixel steps and a divider 62
        // pixels in.
        const int left = 6 + group * (width - 8) / 4;
        for (int button = 0; button < 3; ++button) {
            p.setBrush(QColor(0xC9, 0xDA, 0xF1));
            p.drawRoundedRect(QRect(left + button * 18, 19, 14, 14), 2, 2);
        }
        p.setPen(QColor(0x8D, 0xB2, 0xE3));
        p.drawLine(left + 62, 18, left + 62, 42);
        // The divider pen is replaced by the text pen again before the next group's buttons are
        // drawn.
        p.setPen(QColor(0x15, 0x42, 0x8B));
    }
    return pixmap;
}

// The classic bars as a picture: the menu bar and one tool bar.
QPixmap toolbarPicture(int width)
{
    // 30 high: menu words on baseline 10, a divider at 13, buttons from 16 to 26.
    QPixmap pixmap(width, 30);
    pixmap.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter p(&pixmap);
    QFont f = p.font();
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(Qt::black);
    int x = 4;
    for (const char *item : {"File", "Tools", "Preferences", "Window", "Help"}) {
        p.drawText(QPoint(x, 10), QLatin1String(item));
        x += p.fontMetrics().horizontalAdvance(QLatin1String(item)) + 8;
    }
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawLine(0, 13, width, 13);
    for (int button = 0; button < 16; ++button) {
        // Every fifth button (indices 4, 9 and 14) gets the second colour; 16 buttons at a
        // 14-pixel pitch span x 5 to 229.
        p.setBrush(button % 5 == 4 ? QColor(0xE8, 0xC8, 0x60) : QColor(0x9C, 0xB8, 0xDE));
        p.drawRect(QRect(5 + button * 14, 16, 10, 10));
    }
    return pixmap;
}

} // namespace

void TOptionsForm::createPreview()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(273, 10, PreviewWidth, PreviewHeight);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setLineWidth(1);
    Panel1->setProperty(optionshelp::Property, helpcontext::DefaultLayout);
    auto *column = new QVBoxLayout(Panel1);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    // The title bar.
    auto *Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(18);
    Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: #C00000; }"));
    auto *titleRow = new QHBoxLayout(Panel2);
    titleRow->setContentsMargins(2, 1, 3, 1);
    auto *title = new QLabel(QStringLiteral(" Kaveltor - Preview"), Panel2);
    title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto *closeBox = new QLabel(QStringLiteral("X"), Panel2);
    closeBox->setFixedSize(14, 14);
    closeBox->setAlignment(Qt::AlignCenter);
    closeBox->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 8px; border: 1px solid white;"));
    titleRow->addWidget(title, 1);
    titleRow->addWidget(closeBox);
    column->addWidget(Panel2);

    // The pictures are drawn 4 pixels narrower than the preview, for its frame and margins.
    const int inner = PreviewWidth - 4;
    imgRibbonBar = new QLabel(Panel1);
    imgRibbonBar->setObjectName(QStringLiteral("imgRibbonBar"));
    imgRibbonBar->setPixmap(ribbonPicture(inner));
    imgToolbar = new QLabel(Panel1);
    imgToolbar->setObjectName(QStringLiteral("imgToolbar"));
    imgToolbar->setPixmap(toolbarPicture(inner));
    // Both pictures are in the column; grpToolbarStyleClick hides whichever one is not chosen.
    column->addWidget(imgRibbonBar);
    column->addWidget(imgToolbar);

    previewBody_ = new QWidget(Panel1);
    auto *body = new QVBoxLayout(previewBody_);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(1);
    // The stretch gives the body all height left below the title bar and the picture.
    column->addWidget(previewBody_, 1);

    // The ITRANS panel: a thin header and the coloured editor.
    Panel9 = new QFrame(previewBody_);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setFixedHeight(48);
    auto *itransColumn = new QVBoxLayout(Panel9);
    itransColumn->setContentsMargins(0, 0, 0, 0);
    itransColumn->setSpacing(0);
    auto *header = new QLabel(QStringLiteral("ITRANS:"), Panel9);
    QFont small = header->font();
    small.setPixelSize(9);
    header->setFont(small);
    header->setFixedHeight(12);
    // The preview uses the pane's default background, not a colour from the settings store.
    QFrame *itrans = colourPanel(QStringLiteral("ItransPanel"), paneFacts(Pane::Itrans).defaultBackground, Panel9);
    auto *itransCaption = new QLabel(QStringLiteral("ITRANS"), itrans);
    itransCaption->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(itrans))->addWidget(itransCaption);
    itransColumn->addWidget(header);
    itransColumn->addWidget(itrans, 1);

    // The conversion panel: the three outputs on tabs, or side by side.
    Panel8 = new QFrame(previewBody_);
    Panel8->setObjectName(QStringLiteral("Panel8"));
    // Panel8 has no layout, so its resizes come through eventFilter to re-place the tabs, tiled
    // panels and buttons.
    Panel8->installEventFilter(this);
    Page1 = new QTabWidget(Panel8);
    Page1->setObjectName(QStringLiteral("Page1"));
    Page1->setDocumentMode(true);
    Page1->setStyleSheet(QStringLiteral("QTabBar::tab { font-size: 9px; padding: 1px 6px; }"));
    for (int k = 0; k < 3; ++k) {
        // The page has no parent until addTab takes it into Page1.
        auto *page = new QWidget;
        auto *fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        conversionPanels_.append(colourPanel(QLatin1String(PanelNames[k]),
                                             paneFacts(OutputPanes[std::size_t(k)]).defaultBackground, page));
        fill->addWidget(conversionPanels_.last());
        Page1->addTab(page, QLatin1String(TabCaptions[k]));
    }
    for (const char *caption : {"Convert", "Stop"}) {
        auto *button = new QPushButton(QLatin1String(caption), Panel8);
        QFont f = button->font();
        f.setPixelSize(9);
        button->setFont(f);
        // NoFocus keeps the preview buttons out of the tab order and from taking F1 help.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(44, 17);
        previewButtons_.append(button);
    }
    body->addWidget(Panel9);
    // Panel9 first: the unchecked "ITRANS Window at Bottom" layout, before setValues runs.
    body->addWidget(Panel8, 1);
    // Run once every preview widget exists, so each part gives F1 the layout help; widgets added
    // later would not get it.
    for (QWidget *part : Panel1->findChildren<QWidget *>())
        part->setProperty(optionshelp::Property, helpcontext::DefaultLayout);
}

void TOptionsForm::grpToolbarStyleClick()
{
    // Same mapping as values(): any id but 1 shows the ribbon.
    const bool ribbon = toolbarItems_->checkedId() != 1;
    imgRibbonBar->setVisible(ribbon);
    imgToolbar->setVisible(!ribbon);
}

void TOptionsForm::chkItransBottomClick()
{
    // Checked: the outputs on top, the ITRANS panel below them.
    auto *body = static_cast<QVBoxLayout *>(previewBody_->layout());
    // Both panels are taken out and put back in the chosen order; Panel8 keeps the stretch either
    // way.
    body->removeWidget(Panel8);
    body->removeWidget(Panel9);
    if (chkItransBottom->isChecked()) {
        body->addWidget(Panel8, 1);
        body->addWidget(Panel9);
    } else {
        body->addWidget(Panel9);
        body->addWidget(Panel8, 1);
    }
}

void TOptionsForm::chkTiledClick()
{
    const bool tiled = chkTiled->isChecked();
    Page1->setVisible(!tiled);
    for (int k = 0; k < 3; ++k) {
        QFrame *panel = conversionPanels_[k];
        // Reparenting to Panel8 takes the panel out of its page and its layout; it is then placed
        // by hand in placeConversionPanels.
        if (tiled) {
            panel->setParent(Panel8);
        } else {
            QWidget *page = Page1->widget(k);
            // The index check keeps a panel from being added to its page layout twice when the box
            // was already unchecked.
            if (page->layout()->indexOf(panel) < 0) {
                panel->setParent(page);
                page->layout()->addWidget(panel);
            }
        }
        // setParent hides a widget, so each panel is shown again after a move.
        panel->show();
    }
    // The tiled panels need geometry at once, without waiting for Panel8 to be resized.
    placeConversionPanels();
}

// Page1 fills the conversion panel; tiled panels stand side by side below
// the strip that holds the two buttons, which stay in front.
void TOptionsForm::placeConversionPanels()
{
    // Page1 is sized even while hidden, so it fits as soon as it is shown again.
    const QRect area = Panel8->rect();
    Page1->setGeometry(area);
    if (chkTiled->isChecked()) {
        // Each tiled panel runs from the 19-pixel button strip down to the bottom of Panel8.
        for (int k = 0; k < 3; ++k)
            conversionPanels_[k]->setGeometry(TiledLefts[k], TiledTop, TiledWidth, area.height() - TiledTop);
    }
    // Buttons are placed right to left: for a width of 352, right starts at 350, "Stop" (44 wide)
    // goes at 306, right becomes 260, and "Convert" goes at 216; raise keeps both in front of the
    // tiled panels.
    int right = area.width() - 2;
    for (auto it = previewButtons_.rbegin(); it != previewButtons_.rend(); ++it) {
        (*it)->move(right - (*it)->width(), 1);
        right -= (*it)->width() + 2;
        (*it)->raise();
    }
}

// The base result is returned, so the resize is not consumed and Panel8 still handles it.
bool TOptionsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Panel8 && event->type() == QEvent::Resize)
        placeConversionPanels();
    return QDialog::eventFilter(watched, event);
}
