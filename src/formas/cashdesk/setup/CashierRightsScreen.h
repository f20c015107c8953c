#pragma once
// The detail rights screens of the cash desk: a two-list screen (frmderechos) per
// assignment, the payment types of each credit concept (cafpaboxco) and four kept per
// cash-desk user (cafpusuabo, cafpdercon, cafpdecone, cafpdermov). The masters (the
// concepts, the cash-desk users) are kept on their own screens, so new and delete are not
// offered: a save replaces only the master's rows of the detail table.
//
// The user screens show beside the code the user's name (txtcdescripcion, read from
// geadminusu each time the lines are loaded) instead of the type letter, and search every
// cash-desk user, active or not.
#include "clases/forms/frmderechos.h"

class QLineEdit;

namespace cashdesk {

struct RightsSettings {
    QString screen;
    QString title;
    QString masterDescription;        // propdescritabla
    QString detail;                   // the detail table
    QString item;                     // its column holding the origin key
    QString origin;                   // origin table, code and description columns
    QString originCode;
    QString originDescription;
    SqlFilter originCondition;        // the origin rows offered
    QString availableCaption;
    QString assignedCaption;
    QString cursor;                   // prp_curdetalles
};

// The four screens per cash-desk user and the concepts' payment types.
RightsSettings paymentTypesOfCashier();
RightsSettings creditConceptsOfCashier();
RightsSettings extraordinaryConceptsOfCashier();
RightsSettings movementTypesOfCashier();

class CashierRightsScreen : public frmderechos {
    Q_OBJECT
public:
    explicit CashierRightsScreen(const RightsSettings& settings, QWidget* parent = nullptr);

    void met_actudetalle() override;
    void onSearch() override;

private:
    QLineEdit* txtcdescripcion;
};

}  // namespace cashdesk

// Payment types allowed per credit concept (caaboxconc), with its print (crreaboxco).
class cafpaboxco : public frmderechos {
    Q_OBJECT
public:
    explicit cafpaboxco(QWidget* parent = nullptr);

    void onSearch() override;
    void onPrint() override;
};
