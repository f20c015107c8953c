#pragma once
// The monthly closing screen "cierre contable mensual": closes the current accounting
// month. It refuses to open while the chart is badly set up, in the fiscal-closing month,
// while the exchange-difference or deferred-expenses closing of the month is pending, or
// when the period cannot be read. The run button checks the other modules
// (MonthlyClosingChecks), then runs the closing (MonthlyClosingRun) and shows its message
// once the transaction has ended.
//
// Controls (objectName): txtfecha (closing date), xpprogressbar1, lbtestado (waiting
// note), Labelqx4 (the note on the budget closing), cmdProcesar, cmdsalirforma.
#include "MonthlyClosingRun.h"
#include "clases/forms/frmsimplenor.h"
#include "db/Cursor.h"

#include <QDateTime>

class QLabel;
class botonprocesa;
class txtfechas;
class xpprogressbar;

class cofpcierre : public frmsimplenor {
    Q_OBJECT
public:
    explicit cofpcierre(QWidget* parent = nullptr);

    QDateTime prp_fechcierre;
    QDateTime prp_fechainic;
    QString prp_periodo;
    QString prp_ccuentapyg, prp_cmespresup, prp_cciepremes, prp_cfinperiod, prp_cmescierre, prp_cmesconact;
    QString prp_caplciepre = QStringLiteral("N");
    bool prp_utilizadolvamic = false;
    bool prp_actunmontret = false;
    QString prp_creconsbal = QStringLiteral("N");
    bool prp_validabitacoraasientos = false;
    QString prp_cmensaje;

    // The run button's process, after the button's own right check.
    void met_procesar();
    // Opens the menu option of the key ("A" + option code) and waits until the user
    // closes it; true when it was opened.
    bool met_cargarformulario(const QString& key);

protected:
    bool load() override;
    bool init() override;

private:
    bool consistentChart();
    bool met_pararecbal();
    int periodKind() const;
    QDateTime closingFromBox() const;
    void setStatus(const QString& text);

    txtfechas* txtfecha = nullptr;
    xpprogressbar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QLabel* Labelqx4 = nullptr;
    botonprocesa* cmdProcesar = nullptr;
};
