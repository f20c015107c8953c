#pragma once
// A filter's chooser: a hidden list of several choosable rows over a cursor of two
// columns (description, code), its "..." button and the filter's box. The button shows the
// list and puts the focus in it; when the list loses the focus it hides itself, and when
// at least one row is chosen it ticks the box and turns the button's text red (black
// otherwise). The chooser never unticks the box; unticking the box clears every chosen
// row and turns the button's text black. A cursor of one column is its own code.
#include "db/Cursor.h"

#include <QObject>
#include <QStringList>

class QAbstractButton;
class QListWidget;
class QPushButton;
class QWidget;

class FilterChooser : public QObject {
    Q_OBJECT
public:
    // The button and the list are made as children of `parent` with the names given; the
    // list starts hidden.
    FilterChooser(QAbstractButton* box, QWidget* parent, const QString& buttonName, const QString& listName);

    void setRows(const Cursor& rows);
    QStringList chosenCodes() const;   // in the list's order
    QStringList chosenTexts() const;
    void choose(const QStringList& codes);   // for a script or a test: as the user would
    bool buttonIsRed() const { return m_red; }

    QPushButton* button() const { return m_button; }
    QListWidget* list() const { return m_list; }
    QAbstractButton* box() const { return m_box; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void closeList();
    void setRed(bool red);

    QAbstractButton* m_box;
    QPushButton* m_button;
    QListWidget* m_list;
    bool m_red = false;
};
