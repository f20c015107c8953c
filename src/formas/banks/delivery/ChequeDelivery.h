#pragma once
// The delivery of issued cheques and its reversal (screen bafpcktran), without widgets.
// The applied cheques ("A") of one account, not delivered (ctransitom "N") or delivered
// within the reversal window (gesegurban.nnumdiaent days before the working date); the
// run in one transaction: a delivery marks the cheque "S" with the working date and lowers
// the transit balance, a reversal within the window takes it back ("N", no date) and
// raises the balance again; a row outside the window is skipped and told.
//
// Each UPDATE names the state the cheque was listed in (status "A" and the listed
// ctransitom) and must touch one row before the balance moves: a cheque delivered,
// reversed or annulled by another workstation meanwhile is skipped and named, so the
// transit balance never moves twice for one cheque.
#include "core/Decimal.h"
#include "db/Cursor.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Connection;

namespace delivery {

enum class DeliveryList { NotDelivered, Delivered };   // "No entregados", "Entregados"

struct DeliveryFilter {
    QString account;
    DeliveryList list = DeliveryList::NotDelivered;
    bool byBeneficiary = false;      // "Beneficiario", else "No. Documento"
    bool descending = true;          // "Descendente"
    QDate workingDate;
};

// A marked row of the list as the run takes it.
struct MarkedCheque {
    qint64 number = 0;
    Decimal amount;
    QDate delivered;                 // dfechaentr, for a reversal
};

struct DeliveryResult {
    bool ok = false;
    QString message;                 // the failing step's message
    std::vector<qint64> changed;     // in list order
    std::vector<qint64> outsideWindow;
    std::vector<qint64> skipped;     // changed by another workstation since the list
    // "Alguno o algunos de los cheques marcados no fueron reversados(su entrega), ..."
    static QString outsideWindowNotice();
    QString skippedNotice() const;
};

class ChequeDelivery {
public:
    using Progress = std::function<void(double percent)>;
    explicit ChequeDelivery(Connection& c) : m_c(c) {}

    // gesegurban.nnumdiaent (0 when unset); false with "Error al seleccionar parámetros de bancos".
    bool window(int* days, QString* error);
    // CurDocCuen_0101: nnumdocume, dfechacrea, cbenefbanc, nmontomovi, dfechaentr; false
    // with the message ("Error al seleccionar parámetros de bancos", "Error al seleccionar
    // los cheques").
    bool list(const DeliveryFilter& f, Cursor* out, QString* error);
    // The marked cheques in list order, in one transaction.
    DeliveryResult run(const QString& account, DeliveryList list, const std::vector<MarkedCheque>& marked, const QDate& workingDate,
                       const Progress& progress = {});

private:
    Connection& m_c;
};

}  // namespace delivery
