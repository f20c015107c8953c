#pragma once
// The order of priorities of an employer (plpriorida): the employer chosen in
// cmbinstitucion (opening on the member parameters' default employer) shows every credit
// line and savings product not yet in its order as candidates and its stored order; the
// save asks that no candidate is left. A credit line entering the order for the first
// time gets the four default guarantee kinds. The print is PLREPRIORI.
#include "PriorityScreen.h"

class QLabel;
class cmbingrsql;

class plpriorida : public payroll::PriorityScreen {
    Q_OBJECT
public:
    explicit plpriorida(QWidget* parent = nullptr);

    // Loads both lists for the employer.
    void met_cargaprioridades(const QString& employer);
    // Empties both lists, the order list first.
    void met_borrarlistas();
    QString employer() const { return m_employer; }

protected:
    bool load() override;
    bool init() override;
    bool checkBeforeSave() override;
    bool save(const std::vector<payroll::PriorityItem>& order) override;
    QString printLayout() const override { return QStringLiteral("PLREPRIORI"); }
    ReportVariables printVariables() const override;

private:
    QLabel* m_label;
    cmbingrsql* cmbinstitucion;
    QString m_employer;
    QString m_defaultEmployer;
};
