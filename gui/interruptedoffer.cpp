#include "gui/interruptedoffer.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The size the dialog asks for; on a small screen it is made smaller, down to
// what its labels, LIST_LINES lines of the list and its buttons need.
constexpr int WANTED_WIDTH = 640;
constexpr int WANTED_HEIGHT = 480;
// Paths are listed this many at a time, between other events.
constexpr int LIST_LAYOUT_BATCH = 5000;

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

InterruptedOfferDialog::InterruptedOfferDialog(const InterruptedOffer &offer, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("InterruptedOffer"));
    setWindowTitle(offer.title);
    setModal(true);
    auto *layout = new QVBoxLayout(this);

    intro = wrappedLabel(offer.intro, this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    layout->addWidget(intro);

    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("lsOfferedFiles"));
    list->setUniformItemSizes(true);
    list->setLayoutMode(QListView::Batched);
    list->setBatchSize(LIST_LAYOUT_BATCH);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection); // for copying paths
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setTextElideMode(Qt::ElideMiddle);
    list->addItems(offer.paths);
    const int frame = 2 * list->frameWidth();
    list->setMinimumHeight(LIST_LINES * list->fontMetrics().lineSpacing() + frame
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // A long path must not widen the dialog: the list scrolls sideways instead.
    list->setMinimumWidth(1);
    layout->addWidget(list, 1);
    intro->setBuddy(list);

    question = wrappedLabel(offer.question, this);
    question->setObjectName(QStringLiteral("lblQuestion"));
    layout->addWidget(question);

    auto *buttons = new QDialogButtonBox(this);
    finishNow = buttons->addButton(offer.finishNow, QDialogButtonBox::AcceptRole);
    forget = buttons->addButton(offer.forget, QDialogButtonBox::DestructiveRole);
    later = buttons->addButton(offer.later, QDialogButtonBox::RejectRole);
    finishNow->setObjectName(QStringLiteral("btnFinishNow"));
    forget->setObjectName(QStringLiteral("btnForget"));
    later->setObjectName(QStringLiteral("btnLater"));
    // Enter must neither start a run nor remove anything, whichever button has the focus.
    finishNow->setAutoDefault(false);
    forget->setAutoDefault(false);
    later->setAutoDefault(false);
    later->setDefault(true);
    layout->addWidget(buttons);

    connect(finishNow, &QPushButton::clicked, this, [this] {
        m_answer = OfferAnswer::FINISH_NOW;
        accept();
    });
    connect(forget, &QPushButton::clicked, this, [this] {
        m_answer = OfferAnswer::FORGET;
        accept();
    });
    connect(later, &QPushButton::clicked, this, [this] {
        m_answer = OfferAnswer::LATER;
        reject();
    });

    resize(WANTED_WIDTH, WANTED_HEIGHT);
    later->setFocus();
}
