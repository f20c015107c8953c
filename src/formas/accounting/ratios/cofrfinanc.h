#pragma once
// The financial ratios ("Definición de Cuentas Contables", option 0010110): five pages
// of ratios, each with its check box, the account box and search button of each term
// and its result box, built from the tables of RatioTables.h. The process (cmdaceptar)
// computes the ticked ratios from the chart's balances, shows them and stores each
// ratio's accounts in corazonfin; the print (Botonimpresora1) sends them to corefinanc.
// Search, process and print ask their rights on the fixed option "0010110".
#include "RatioCalculator.h"
#include "clases/forms/frmsimplenor.h"

class QLabel;
class QPushButton;
class QTabWidget;
class botonimpresora;
class checkboxqx;
class txtcuecont;
class txttexcarc;

class cofrfinanc : public frmsimplenor {
    Q_OBJECT
public:
    static inline const QString kOption = QStringLiteral("0010110");
    static inline const QString kScreen = QStringLiteral("cofrfinanc");
    explicit cofrfinanc(QWidget* parent = nullptr);

    // The term check of the process: true when the term's box holds an account of one of
    // its kinds; otherwise its message is shown, its page fronted and the box focused.
    bool met_validactas(const finanalysis::RatioTerm& t);
    // The buttons' runs.
    void process();
    void print();

    const finanalysis::HeldValues& held() const { return m_held; }
    txtcuecont* termBox(int term) const { return m_terms[size_t(term)].box; }
    checkboxqx* ratioCheck(int ratio) const { return m_ratios[size_t(ratio)].check; }
    txttexcarc* resultBox(int ratio) const { return m_ratios[size_t(ratio)].result; }
    QWidget* page(int index) const;

protected:
    bool load() override;

private:
    struct TermWidgets {
        txtcuecont* box = nullptr;
        QPushButton* search = nullptr;
        QLabel* label = nullptr;
    };
    struct RatioWidgets {
        checkboxqx* check = nullptr;
        txttexcarc* result = nullptr;
    };
    QWidget* buildPage(int index);
    void entryCheck(const finanalysis::RatioTerm& t);
    void search(const finanalysis::RatioTerm& t);
    void switchRatio(const finanalysis::Ratio& r);
    bool mayRun(int level, const QString& refusal);
    std::array<bool, 14> ticked() const;

    QTabWidget* pgfRazones;
    QPushButton* cmdaceptar;
    botonimpresora* Botonimpresora1;
    std::array<TermWidgets, 28> m_terms;
    std::array<RatioWidgets, 14> m_ratios;
    finanalysis::HeldValues m_held;
    QString prp_cmascaraco;
};
