/*
 * Drives a frameless tooltip window that lists the medicines matching the text of one attached
 * name box at a time, while the keyboard stays in that box. Attached boxes are watched through an
 * event filter. F2 opens the list for a box's row. While the list is open, the arrow, page, Enter
 * and Esc keys are taken from the box and turned into moves through the view, taking an entry, or
 * closing the list. Each opening reloads the finder from the database, and each text change
 * refills the model. m_box is the shared state that marks the list open, and closeList clears it
 * before hiding.
 */
#include "transaction/find_list_window.h"

#include "platform/dialogs.h"
#include "transaction/found_medicines.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace transaction {

namespace {

// Rows the window is sized to show at once. PageUp and PageDown move one less than this, so one
// entry of the old page stays in sight.
constexpr int shownEntries = 10;

bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool isPlain(const QKeyEvent* key)
{
    // The keypad modifier is masked out so that Enter and the arrows on the number pad count as
    // plain keys, while any Shift, Ctrl or Alt makes the key not the list's.
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// The window is sized from the model's column widths plus a scroll bar, the header and ten rows of
// font height plus 6. For example, the five columns sum to 600 pixels, so the width is 606 plus
// the scroll bar's width.
FindListWindow::FindListWindow(platform::Database& database, QWidget* owner)
    // a tooltip window is never activated, so the keyboard stays in the name box
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_database(database)
    , m_found(new FoundMedicines(this))
    , m_view(new QTreeView(this))
{
    setObjectName(u"FindList"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    m_view->setObjectName(u"FindView"_s);
    m_view->setModel(m_found);
    // NoFocus keeps clicks in the view from pulling the keyboard out of the name box, whose
    // FocusOut would close the list.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setItemsExpandable(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->header()->setSectionsMovable(false);
    m_view->header()->setStretchLastSection(false);
    int width = 0;
    for (int c = 0; c < m_found->columnCount(); ++c) {
        m_view->setColumnWidth(c, FoundMedicines::columnWidth(c));
        width += FoundMedicines::columnWidth(c);
    }
    // A double click goes through the same takeEntry as Enter, but with the row under the pointer.
    connect(m_view, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { takeEntry(index.row()); });
    // a list left behind where its box no longer is would belong to nothing
    owner->window()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_view);
    const int rowHeight = m_view->fontMetrics().height() + 6;
    resize(width + m_view->verticalScrollBar()->sizeHint().width() + 6,
           m_view->header()->sizeHint().height() + shownEntries * rowHeight + 6);
}

FindListWindow::~FindListWindow() = default;

void FindListWindow::attach(QLineEdit* nameBox, int row)
{
    m_rows.insert(nameBox, row);
    nameBox->installEventFilter(this);
    connect(nameBox, &QLineEdit::textChanged, this, [this, nameBox, row](const QString& text) {
        // An edit that makes the box differ from the name taken into this row forgets that taking,
        // so holdsTaken turns false. The filling that puts the taken name in keeps it, because the
        // text then matches.
        if (const auto taken = m_taken.constFind(row); taken != m_taken.cend() && *taken != text)
            m_taken.erase(taken);
        // Only the box the open list belongs to refills it, so typing in other attached boxes
        // changes nothing on screen.
        if (m_box == nameBox)
            refill();
    });
    // The list closes without touching any text, because the box is being destroyed.
    connect(nameBox, &QObject::destroyed, this, [this, nameBox] {
        m_rows.remove(nameBox);
        if (m_box == nameBox) {
            m_box = nullptr;
            hide();
        }
    });
}

void FindListWindow::openFor(int row)
{
    // QHash::key gives a null pointer when no box has this row, and then nothing opens. A hidden
    // box opens nothing either.
    QLineEdit* box = qobject_cast<QLineEdit*>(m_rows.key(row));
    if (!box || !box->isVisible())
        return;
    m_box = box;
    m_row = row;
    // This is the text Esc puts back, however much is typed while the list is open.
    m_textBefore = box->text();
    // records added to the catalogue meanwhile are found
    m_finder.load(m_database);
    refill();
    placeUnder(box);
    show();
    raise();
}

bool FindListWindow::holdsTaken(int row, const QString& name) const
{
    const auto taken = m_taken.constFind(row);
    return taken != m_taken.cend() && *taken == name;
}

bool FindListWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The owner's top-level window: moving, resizing, hiding or deactivating it closes the list
    // without restoring text, and the event always carries on.
    if (watched == parentWidget()->window()) {
        if (isOpen()
            && (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Hide
                || event->type() == QEvent::WindowDeactivate))
            closeList(false);
        return QFrame::eventFilter(watched, event);
    }
    if (!m_rows.contains(watched))
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // no shortcut of the window takes a key the list needs
        if (ownsKey(watched, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
        // The key press is swallowed only when keyPressed takes it; otherwise the box handles it
        // as usual.
        return keyPressed(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusOut:
        // Only the box the list is open for closes it on losing focus, and the typed text stays.
        if (watched == m_box)
            closeList(false);
        break;
    default:
        break;
    }
    return false;
}

// F2 belongs to the list in any attached box. The moving keys, Esc and Enter belong to it only in
// m_box, so only while the list is open, since m_box is null when closed.
bool FindListWindow::ownsKey(QObject* box, const QKeyEvent* key) const
{
    if (!isPlain(key))
        return false;
    if (key->key() == Qt::Key_F2)
        return true;
    if (box != m_box)
        return false;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Escape:
        return true;
    default:
        return isEnter(key);
    }
}

bool FindListWindow::keyPressed(QObject* box, QKeyEvent* key)
{
    if (!ownsKey(box, key))
        return false;
    switch (key->key()) {
    case Qt::Key_F2:
        // F2 in the box the list is already open for is swallowed and does nothing. In another box
        // it moves the list to that box's row without restoring the first box's text.
        if (box != m_box)
            openFor(m_rows.value(box));
        return true;
    case Qt::Key_Up:
        step(-1);
        return true;
    case Qt::Key_Down:
        step(1);
        return true;
    case Qt::Key_PageUp:
        step(-(shownEntries - 1));
        return true;
    case Qt::Key_PageDown:
        step(shownEntries - 1);
        return true;
    case Qt::Key_Escape:
        closeList(true);
        return true;
    default:
        break;
    }
    // Enter
    const int entry = m_view->currentIndex().row();
    // The row is -1 when nothing is current, as when nothing was found. The false return lets the
    // Enter reach the box.
    if (entry < 0) {
        // nothing to take: Enter goes on as it does without the list
        closeList(false);
        return false;
    }
    takeEntry(entry);
    return true;
}

void FindListWindow::refill()
{
    // The finder is searched with the box's whole text, and the first entry becomes current so
    // that Enter takes the best match.
    m_found->show(m_finder, m_finder.find(m_box->text()));
    if (m_found->rowCount() > 0)
        m_view->setCurrentIndex(m_found->index(0, 0));
    m_view->scrollToTop();
}

// For example, take a 300-pixel list and a box whose bottom is at y 900, on a screen whose
// available area ends at 1079. Since 1200 > 1080, the list goes above the box. If it fits neither
// above nor below, the top-edge clamp wins.
void FindListWindow::placeUnder(const QLineEdit* box)
{
    QPoint at = box->mapToGlobal(QPoint(0, box->height()));
    if (const QScreen* screen = box->screen()) {
        const QRect room = screen->availableGeometry();
        // above the box when there is no room below it
        if (at.y() + height() > room.bottom() + 1)
            at.setY(box->mapToGlobal(QPoint(0, 0)).y() - height());
        // The max keeps clamp's upper bound at or above its lower one, so a list wider than the
        // screen starts at its left edge.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        at.setY(std::max(at.y(), room.top()));
    }
    QWidget::move(at);
}

void FindListWindow::step(int steps)
{
    const int count = m_found->foundCount();
    if (count == 0)
        return;
    // For example, PageDown from row 95, with 100 shown and 300 found, targets 104. showUpTo then
    // makes 105 rows exist before the index for that row is asked for.
    const int entry = std::clamp(m_view->currentIndex().row() + steps, 0, count - 1);
    m_found->showUpTo(entry);
    m_view->setCurrentIndex(m_found->index(entry, 0));
    m_view->scrollTo(m_view->currentIndex());
}

void FindListWindow::takeEntry(int entry)
{
    if (!m_box || entry < 0 || entry >= m_found->rowCount())
        return;
    const store::MedicineRead read = m_finder.readAgain(m_database, m_found->place(entry));
    // These are copied before closeList because openFor, reached on Gone, overwrites them.
    const int row = m_row;
    const QString textBefore = m_textBefore;
    closeList(false);
    switch (read.outcome) {
    case store::MedicineRead::Outcome::Found:
        // before the row is filled, so the name the filling puts in the box is known as the taken one
        m_taken.insert(row, read.medicine.name);
        emit taken(row, read.medicine);
        return;
    case store::MedicineRead::Outcome::Gone:
        // removed at another desk since the list was read: the list, read again, no longer offers it
        platform::inform(u"此药品已被删除,请重新选择!"_s);
        openFor(row);
        // Esc still gives the box back what it held before the list first opened
        m_textBefore = textBefore;
        return;
    case store::MedicineRead::Outcome::Failed:
        // The list stays closed and nothing is taken for the row.
        platform::inform(u"数据库错误，请检查数据库！"_s);
        return;
    }
}

// Esc alone restores the text. Because m_box is already null, the textChanged that setText fires
// does not refill.
void FindListWindow::closeList(bool restoreText)
{
    QLineEdit* box = m_box;
    m_box = nullptr;
    hide();
    if (restoreText && box)
        box->setText(m_textBefore);
}

} // namespace transaction
