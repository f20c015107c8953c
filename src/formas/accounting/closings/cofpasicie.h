#pragma once
// The fiscal-year closing screen: opens only in the fiscal-closing month, shows the
// closing entry's type, number, date and the surplus account, takes the description and
// runs the closing (FiscalClosing): the checks first, then the warning on a
// profit-and-loss mismatch, then the transaction, and the message once it has ended. The
// screen closes after a run, whatever the outcome.
//
// Controls (objectName): cmbtipasien (entry type, disabled), txtnumasien (number),
// txtfechasie (closing date, disabled), txtcuentauti (surplus account, disabled),
// txtdescrip (description), xpprogressbar1, botonprocesa, cmdsalirforma.
#include "FiscalClosing.h"
#include "clases/forms/frmsimplenor.h"
#include "services/AccountingPeriod.h"

#include <QDateTime>

class QComboBox;
class QLabel;
class QLineEdit;
class botonprocesa;
class txtfechas;
class xpprogressbar;

class cofpasicie : public frmsimplenor {
    Q_OBJECT
public:
    explicit cofpasicie(QWidget* parent = nullptr);

    // Public variables of the screen.
    int vpbn_mescierrea = 0;
    QString vpbc_cuenutilid, vpbc_cuenpergan;
    QDateTime vpbd_fecasiento;
    int vpbn_finperiodo = 0;
    // Properties.
    QString prp_cmescierre, prp_ciniperiod, prp_cfinperiod, prp_cmespresup, prp_ctraprepro;
    QString prp_caplciepre = QStringLiteral("N");
    QString prp_creconsbal = QStringLiteral("N");
    Decimal prp_nmtoexcdis;
    QString prp_cmensaje;

    // The run button's process, after the button's own right check.
    void met_procesar();

protected:
    bool load() override;
    bool init() override;

private:
    bool met_pararecbal();
    int periodKind() const;
    FiscalClosing::Input input() const;

    AccountingParameters m_params;   // the parameters row read at opening
    QString m_cdesasien;
    bool m_automatic = false;
    qint64 m_nconsecuti = 0;
    QDate m_lastPeriodDay;   // kind 2: the last day of the year's last regular period

    QComboBox* cmbtipasien = nullptr;
    QLineEdit* txtnumasien = nullptr;
    txtfechas* txtfechasie = nullptr;
    QLineEdit* txtcuentauti = nullptr;
    QLineEdit* txtdescrip = nullptr;
    xpprogressbar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    botonprocesa* m_run = nullptr;
};
