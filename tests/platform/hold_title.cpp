// Helper for the registry tests: a further "copy of the program" that claims
// a title in the given folder, says which, and runs until it is killed.
#include "platform/instance_registry.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    zw::platform::InstanceRegistry registry(QString::fromLocal8Bit(argv[1]));
    QTextStream(stdout) << registry.ClaimTitle(QString::fromLocal8Bit(argv[2])) << Qt::endl;
    return app.exec();
}
