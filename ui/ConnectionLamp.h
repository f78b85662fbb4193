#pragma once

#include <QWidget>

namespace qk7 {

// The connection lamp: a yellow light, lit while the serial port is open.
class ConnectionLamp : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionLamp(QWidget* parent = nullptr);

    bool isLit() const { return lit_; }
    void setLit(bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

} // namespace qk7
