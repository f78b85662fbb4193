#include "platform/ZipArchive.h"

#include <QBuffer>
#include <QtGui/private/qzipwriter_p.h>

namespace qk7 {

// In memory: the archive is written whole or not at all, as any other output file.
std::string ZipArchive(const std::vector<ReportFile>& files) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QZipWriter zip(&buffer);
        zip.setCompressionPolicy(QZipWriter::AutoCompress);
        for (const ReportFile& file : files)
            zip.addFile(QString::fromUtf8(file.name),
                        QByteArray(file.bytes.data(), static_cast<qsizetype>(file.bytes.size())));
        zip.close();
    }
    return buffer.data().toStdString();
}

} // namespace qk7
