#include <QTest>
class tst_Suggest : public QObject { Q_OBJECT };
QTEST_MAIN(tst_Suggest)
#include "tst_suggest.moc"
