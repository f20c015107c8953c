#pragma once
// The amount-change dialog of the budget maintenance: the value ("Porcentaje" or
// "Monto") proposed in full for every open month, each month lowered at will but never
// raised above what it held on entry, and the run (budget::runAmountChange) over the
// row shown on the main form. A failed run keeps the dialog open with its values; a
// successful one hides it.
#include "BudgetAmountChange.h"

#include "clases/forms/frmformsimple.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class botonprocesa;
class txtdetalle;

class frmcambmon : public frmformsimple {
    Q_OBJECT
public:
    explicit frmcambmon(QWidget* parent = nullptr);

    // Opening for a percentage or an amount: every box to 0, the account and centre of
    // the main form, the month lock's open months (the lock colours the labels itself).
    void prepare(bool percent, const QString& account, const QString& description, const QString& centre,
                 const QString& centreName, const std::array<bool, 13>& open);
    void setCentresShown(bool shown);
    budget::ChangeKind kind() const { return m_kind; }
    txtdetalle* monthBox(int m) const { return m_months[size_t(m)]; }
    QLabel* monthLabel(int m) const { return m_labels[size_t(m)]; }
    txtdetalle* valueBox() const { return txtnvalor; }
    // The run (met_procesa); true when it was committed.
    bool met_procesa();

signals:
    void changed();   // committed: the main form shows the row again

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leaveValue();
    bool leaveMonth(int m);

    QLineEdit* txtccuentaini;
    QLineEdit* txtcdescricini;
    QLabel* lbtcentro;
    QLineEdit* txtccodcentro;
    QLineEdit* txtcdescentro;
    QLabel* lbtetiqueta;
    txtdetalle* txtnvalor;
    std::array<txtdetalle*, 13> m_months{};
    std::array<QLabel*, 13> m_labels{};
    botonprocesa* Botonprocesa1;
    QPushButton* Cmdsalirforma1;
    budget::ChangeKind m_kind = budget::ChangeKind::Percent;
    std::array<bool, 13> m_open{};
    bool m_centres = false;
    Decimal prp_nmontoante;
};
