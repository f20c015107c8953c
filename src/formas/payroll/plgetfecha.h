#pragma once
// The cut-off dialog (form FechaCorte): the user confirms the first cut-off date of an
// employer and payroll type. Modal, no minimise button; caption "Institución: " and the
// employer's name; the caller's title above the date; the read-only date box txtFecha
// with the suggested date; the label lblSugerido "Sugerido:" blinking on the timer
// Timer1 (every 325 ms, stopped when the dialog closes); Grabar1 hands the date back.
// A date that is empty or before 1900 is refused with "LA FECHA QUE DIGITO ES
// INVALIDA." and the focus stays on the date.
#include "clases/forms/frmformsimple.h"
#include "services/PayrollCutOffRules.h"

#include <QDate>
#include <optional>

class QLabel;
class QTimer;
class grabar;
class txtfechas;

class plgetfecha : public frmformsimple {
    Q_OBJECT
public:
    static constexpr int kBlinkMs = 325;

    plgetfecha(const QDate& suggested, const QString& title, const QString& employerName, QWidget* parent = nullptr);

    // The date handed back by Grabar1; none when the dialog was closed without it.
    std::optional<QDate> chosen() const { return m_chosen; }
    // Runs the dialog modally and answers what it handed back.
    static std::optional<QDate> ask(const QDate& suggested, const QString& title, const QString& employerName,
                                    QWidget* parent = nullptr);

    void done(int r) override;

private:
    void save();
    bool dateAccepted();

    QLabel* lblTitulo = nullptr;
    QLabel* lblSugerido = nullptr;
    txtfechas* txtFecha = nullptr;
    grabar* Grabar1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::optional<QDate> m_chosen;
};

// getfechacorte kind 1 with its dialog: the current cut-off from today by the standard
// rules, offered under "POR FAVOR INDIQUE LA FECHA DE CORTE ACTUAL"; the date handed
// back, or none when the user closed the dialog without saving.
std::optional<QDate> firstCutOffDate(const cutoff::Rules& rules, const QDate& today, const QString& employerName,
                                     QWidget* parent = nullptr);
