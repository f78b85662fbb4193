#include "ui/Resources.h"

// The resources live in a static library: without this call the linker may drop them.
// Outside any namespace, as the macro declares a global function.
static void LoadResources() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(qk7);
        return true;
    }();
    (void)loaded;
}

namespace qk7 {

QIcon ProgramIcon() {
    LoadResources();
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/qk7-%1.png").arg(size), QSize(size, size));
    return icon;
}

QPixmap InfoPicture() {
    LoadResources();
    return QPixmap(QStringLiteral(":/info.jpg"));
}

} // namespace qk7
