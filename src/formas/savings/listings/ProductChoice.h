#pragma once
// The product choice of the small product reports: an option group "all products" (1) or
// "one product" (2) and the product list, one entry per product shown as its code, two
// blanks and its name, bound to the code; the first entry preselected and the list enabled
// only while one product is chosen.
#include "db/Connection.h"

#include <QObject>
#include <QString>

class QWidget;
class cmbingrsql;
class optiongroupqx;

class ProductChoice : public QObject {
    Q_OBJECT
public:
    ProductChoice(QWidget* parent, const QString& all, const QString& one);

    optiongroupqx* group() const { return m_group; }
    cmbingrsql* list() const { return m_list; }
    // Reads the products; false (the error shown under `title`) when they cannot be read.
    bool load(Connection& c, const QString& title);
    int value() const;
    // The chosen product's code; empty for all products or none chosen.
    QString product() const;

signals:
    void allChosen();       // the user chose every product
    void oneChosen();       // the user chose one product (the list has the focus)
    void productChosen();   // the user picked a product in the list

private:
    void applyState();

    optiongroupqx* m_group;
    cmbingrsql* m_list;
};
