#pragma once

#include <QWidget>

namespace qk7 {

// The connection lamp: a yellow light, lit while the serial port is open. Its state is
// also told in words, in its tooltip and to assistive technology.
class ConnectionLamp : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionLamp(QWidget* parent = nullptr);

    bool isLit() const { return lit_; }
    void setLit(bool lit);
    // The state in words: connected, busy, not connected.
    void tellState(const QString& state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

} // namespace qk7
