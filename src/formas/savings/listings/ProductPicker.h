#pragma once
// The product box of the small product listings: a character box labelled "Producto:" and
// a search button with a picture and no caption. Leaving the box with a text takes its
// first four characters, blanks removed, as the code (no zeros are added: the code is typed
// with its four digits) and reads that product; found, the box shows the code, one blank
// and the name and `accepted` is emitted (the screen moves the focus on); not found, or
// the read failed, the box is emptied and the product search opens, without a message.
// Accepting a row of the search puts its key in the box and looks it up again.
#include <QDate>
#include <QObject>
#include <QString>

class QGridLayout;
class QPushButton;
class QWidget;
class lbtetiquet;
class optiongroupqx;
class txttexcarc;

class ProductPicker : public QObject {
    Q_OBJECT
public:
    explicit ProductPicker(QWidget* parent);

    lbtetiquet* label() const { return m_label; }
    txttexcarc* box() const { return m_box; }
    QPushButton* searchButton() const { return m_search; }
    // The label, the box and the button in columns 0 to 2 of a grid's row.
    void addTo(QGridLayout* grid, int row);
    // The box and the button together.
    void setEnabled(bool enabled);
    // Enabled while the all/one option group shows one product (2), emptied when it shows
    // all when `clearOnAll`; the user's choice of one product puts the focus in the box.
    void follow(optiongroupqx* group, bool clearOnAll);
    void clear();
    // The accepted product's code and name; empty while none is accepted.
    QString code() const { return m_code; }
    QString name() const { return m_name; }
    // The code as the box holds it now: its first four characters without blanks.
    QString typedCode() const;
    bool isEmpty() const;

    void lookUp();
    void search();

signals:
    void accepted();

private:
    QWidget* m_parent;
    lbtetiquet* m_label;
    txttexcarc* m_box;
    QPushButton* m_search;
    QString m_code;
    QString m_name;
    QString m_shown;   // the text the box showed for the accepted product
};
