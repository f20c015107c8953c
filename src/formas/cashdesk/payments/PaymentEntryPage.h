#pragma once
// The payment-entry page of the cashier window (the second page of Pageframe1): the
// controls of one form of payment and the receipt's totals. The window fills the lists
// and runs the rules (WindowPayments.cpp); the page only holds and shows values and
// reads them back as a PaymentEntry.
#include "PaymentRules.h"

#include <QWidget>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class cmbingrsql;
class txtmontost;

namespace cashdesk::payments {

class PaymentEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit PaymentEntryPage(QWidget* parent = nullptr);

    // The lists the desk's opening read.
    void setForms(const std::vector<PaymentForm>& forms);
    void setBanks(const std::vector<DeskBank>& banks);
    void setCurrencies(const Cursor& currencies);
    void setCards(const std::vector<std::pair<QString, QString>>& cards);   // name, code

    QString form() const;
    void chooseForm(const QString& code);
    std::optional<DeskBank> bank() const;
    void chooseFirstBank();
    void setControls(const EntryControls& c);
    void setTotals(const PaymentTotals& t);
    // The entry as typed; the document only when its box is enabled.
    PaymentEntry entry() const;
    // Ready for the next form of payment: the first form, empty document, bank and
    // description, both amounts at the pending amount.
    void reset(const Decimal& pending);

    cmbingrsql *cmbFormaPago = nullptr, *cmbBanco = nullptr, *combomoneda1 = nullptr, *cmbtarjeta = nullptr;
    QLineEdit *txtDocumento = nullptr, *txtDescripcion = nullptr, *txtcrefebanca = nullptr;
    txtmontost *txtMontoReci = nullptr, *txtMontoaplica = nullptr;
    txtmontost *txtnTotalRecibo = nullptr, *txtnTotalPagado = nullptr, *txtnPendiente = nullptr;
    QCheckBox* chkProducto = nullptr;
    QLabel* lblreferencia = nullptr;
    QPushButton *Grabar1 = nullptr, *Cmdsalirforma1 = nullptr;
    QDate documentDate;

private:
    std::vector<PaymentForm> m_forms;
    std::vector<DeskBank> m_banks;
};

}  // namespace cashdesk::payments
