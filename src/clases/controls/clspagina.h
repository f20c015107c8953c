#pragma once
// The page picker: a small dialog that asks for a number between a lowest and a highest
// one (a print run's starting page or member). After it has been shown, prp_nnumpagina
// holds the chosen number; closed without choosing, it holds the lowest.
//
//   clspagina picker(members, 1, "pagina", "F");
//   picker.exec();
//   const int page = picker.prp_nnumpagina;
#include <QDialog>

class QSpinBox;

class clspagina : public QDialog {
public:
    clspagina(int highest, int lowest, const QString& word, const QString& flag, QWidget* parent = nullptr);

    int prp_nnumpagina;
    QSpinBox* number() const { return m_number; }

    void accept() override;
    void reject() override;

private:
    QSpinBox* m_number;
    int m_lowest;
};
