/*
 * Ties a multi-selection list, its button and a check box into one filter. The list's selection is
 * the real state; the red text and the tick are brought into line when the list closes, through
 * focus loss or choose(). Unticking the box runs the other way and clears the selection.
 */
#include "FilterChooser.h"

#include <QAbstractButton>
#include <QEvent>
#include <QListWidget>
#include <QPushButton>

FilterChooser::FilterChooser(QAbstractButton* box, QWidget* parent, const QString& buttonName, const QString& listName)
    : QObject(parent), m_box(box), m_button(new QPushButton(QStringLiteral("..."), parent)), m_list(new QListWidget(parent)) {
    m_button->setObjectName(buttonName);
    m_button->setFixedWidth(28);
    m_list->setObjectName(listName);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    m_list->hide();
    m_list->installEventFilter(this);
    connect(m_button, &QPushButton::clicked, this, &FilterChooser::open);
    // closeList() ticks the box itself, which also arrives here; returning on true keeps the
    // selection just made.
    connect(m_box, &QAbstractButton::toggled, this, [this](bool on) {
        if (on) return;
        m_list->clearSelection();
        setRed(false);
    });
    setRed(false);
}

void FilterChooser::setRows(const Cursor& rows) {
    m_list->clear();
    // A row ("North", "01") shows North and yields 01; with a single column, "North" is both text
    // and code.
    const int codeColumn = rows.columnCount() > 1 ? 1 : 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        auto* item = new QListWidgetItem(rows.value(r, 0).toString().trimmed(), m_list);
        item->setData(Qt::UserRole, rows.value(r, codeColumn).toString().trimmed());
    }
}

QStringList FilterChooser::chosenCodes() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected()) out << m_list->item(i)->data(Qt::UserRole).toString();
    return out;
}

QStringList FilterChooser::chosenTexts() const {
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected()) out << m_list->item(i)->text();
    return out;
}

// Replaces the whole selection: rows whose code is missing from the list are deselected. An empty
// list turns the button black but leaves the box as it was.
void FilterChooser::choose(const QStringList& codes) {
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(codes.contains(m_list->item(i)->data(Qt::UserRole).toString()));
    closeList();
}

void FilterChooser::open() {
    m_list->show();
    m_list->raise();
    m_list->setFocus(Qt::OtherFocusReason);
    // NoUpdate gives the keyboard a current row without selecting it; otherwise just opening the
    // list could choose the first row.
    if (!m_list->currentItem() && m_list->count() > 0) m_list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

void FilterChooser::closeList() {
    m_list->hide();
    const bool any = !chosenCodes().isEmpty();
    if (any) m_box->setChecked(true);
    setRed(any);
}

void FilterChooser::setRed(bool red) {
    m_red = red;
    m_button->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

bool FilterChooser::eventFilter(QObject* watched, QEvent* event) {
    // Hiding the focused list makes it lose the focus again; the visibility test keeps closeList()
    // from running a second time. The event is passed on, so the list still handles its own focus
    // change.
    if (watched == m_list && event->type() == QEvent::FocusOut && m_list->isVisible()) closeList();
    return QObject::eventFilter(watched, event);
}
