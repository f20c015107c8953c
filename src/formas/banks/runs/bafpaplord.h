#pragma once
// The application of payment requests to cheques (bafpaplord): the accounts that work
// with requests, their pending cheque requests (only authorised ones where the account
// asks for it), all or a range of numbers, by number or by beneficiary; marking checked
// against the balance plus the overdraft allowed; the check of unbalanced requests
// (baredescua) before the run; the run (RequestsToCheques), then the list read again.
#include "BankMarkRunScreen.h"
#include "RequestsToCheques.h"

struct Installation;

class QLabel;
class txttexcarc;

class bafpaplord : public BankMarkRunScreen {
    Q_OBJECT
public:
    explicit bafpaplord(QWidget* parent = nullptr);
    // met_verifsaldos: the balances shown; "Marcar" ticked marks every row while the sum
    // stays within the balance plus the overdraft allowed. False when the account's
    // balances cannot be read.
    bool met_verifsaldos();
    // met_validar: the list, the marks and the unbalanced requests.
    bool met_validar();

    // Client 0044's switches ("S"/"N"): the column baencadocu.ctipomaest exists; the bank
    // security setting gesegurban.cactimaest is "S". "N" for every other client.
    QString prp_campoctipomaest = QStringLiteral("N"), prp_cactimaest = QStringLiteral("N");

protected:
    bool load() override;
    bool readRows(Cursor* out) override;
    bool run(const std::vector<int>& marked) override;
    bool acceptMark(int row) override;
    void afterMarkAll() override;

private:
    struct Balance {
        bool read = false;
        Decimal nsaldactu, nmontosobr;
        QString csobregira;
    };
    Balance balance();
    // Client 0044's opening probes; false (the screen not opened) when a read fails.
    bool probeMasterLink(const Installation& in);

    QLabel* lblsobregi;
    checkboxqx *chksolicitudes, *chkordenxben, *chknegociable;
    txttexcarc *txtsoli_inicial, *txtsoli_final;
    txtdetalle* txtsaldban;
    QString m_cautorizar;
};
