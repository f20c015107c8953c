/*
 * Offers three dependent lists, where a choice in one fills the next from the geografia table.
 * load() fills the first list and stores the connection; picked() answers the user and choose()
 * sets a given code, both using fill() for the level below. Either way the deepest code chosen
 * goes to the target box, if there is one, and to zoneChosen().
 */
#include "geografia.h"

#include "db/Connection.h"
#include "db/Cursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace {
// Code lengths by level. A code starts with its parent's: the first 10 of a third-level code's 13
// characters are the second-level code, and the first 7 the first-level one.
constexpr int kLengths[] = {7, 10, 13};
}

geografia::geografia(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const char* names[] = {"cmbprovincia", "cmbcanton", "cmbdistrito"};
    for (int level = 0; level < 3; ++level) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(names[level]));
        box->setMinimumWidth(140);
        row->addWidget(box);
        m_levels[level] = box;
        connect(box, &QComboBox::activated, this, [this, level] { picked(level); });
    }
}

bool geografia::load(Connection& c) {
    m_c = &c;
    for (QComboBox* box : m_levels) box->clear();
    Cursor rows;
    if (!c.exec(QStringLiteral("SELECT codigo, detalle FROM geografia WHERE LENGTH(RTRIM(codigo)) = 7 ORDER BY codigo"), {},
                &rows))
        return false;
    m_levels[0]->addItem(QString(), QString());
    for (const Cursor::Row& r : rows.rows())
        m_levels[0]->addItem(r[1].toString().mid(4).trimmed(), r[0].toString().trimmed());
    return true;
}

// Needs a level of 1 or 2, as it reads the parent's length from kLengths[level - 1]. An empty
// parent only clears this level and those below.
void geografia::fill(int level, const QString& parent) {
    QComboBox* box = m_levels[level];
    box->clear();
    for (int below = level + 1; below < 3; ++below) m_levels[below]->clear();
    if (!m_c || parent.isEmpty()) return;
    Cursor rows;
    if (!m_c->exec(QStringLiteral("SELECT codigo, detalle FROM geografia WHERE LENGTH(RTRIM(codigo)) = ? AND SUBSTR(codigo, 1, ?) = ?"
                                  " ORDER BY codigo"),
                   {Value(kLengths[level]), Value(kLengths[level - 1]), Value(parent)}, &rows))
        return;
    box->addItem(QString(), QString());
    for (const Cursor::Row& r : rows.rows()) box->addItem(r[1].toString().mid(4).trimmed(), r[0].toString().trimmed());
}

void geografia::picked(int level) {
    if (level < 2) fill(level + 1, m_levels[level]->currentData().toString());
    const QString code = chosenCode();
    if (m_target) m_target->setText(code);
    emit zoneChosen(code);
}

void geografia::choose(const QString& code) {
    // setCurrentIndex() does not raise activated, so the next list is filled here. A 10-character
    // code found in the lists sets two levels, fills the third and stops there, since 10 is less
    // than 13.
    for (int level = 0; level < 3; ++level) {
        if (code.size() < kLengths[level]) break;
        const int at = m_levels[level]->findData(code.left(kLengths[level]));
        if (at < 0) break;
        m_levels[level]->setCurrentIndex(at);
        if (level < 2) fill(level + 1, code.left(kLengths[level]));
    }
    const QString chosen = chosenCode();
    if (m_target) m_target->setText(chosen);
    emit zoneChosen(chosen);
}

QString geografia::chosenCode() const {
    for (int level = 2; level >= 0; --level) {
        const QString code = m_levels[level]->currentData().toString();
        if (!code.isEmpty()) return code;
    }
    return QString();
}
