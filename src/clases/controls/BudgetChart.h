#pragma once
// The chart of a budget row's twelve months: 3-D columns, 3-D bars or a 3-D pie, with a
// shaded depth and no legend, drawn with QPainter from two TAB-separated lines ended by
// CR LF: the labels and the values, each line opening with an empty cell.
#include <QStringList>
#include <QWidget>
#include <vector>

class BudgetChart : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Columns, Bars, Pie };
    explicit BudgetChart(QWidget* parent = nullptr);

    // The two data lines; a text of another shape draws nothing.
    void setData(const QString& lines);
    void setKind(Kind kind);
    Kind kind() const { return m_kind; }
    const QStringList& labels() const { return m_labels; }
    const std::vector<double>& values() const { return m_values; }

    QSize sizeHint() const override { return {520, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawColumns(QPainter& p, const QRectF& area, bool horizontal);
    void drawPie(QPainter& p, const QRectF& area);

    Kind m_kind = Kind::Columns;
    QStringList m_labels;
    std::vector<double> m_values;
};
