/*
 * Records columns in call order; a repeated var's newer non-empty label wins.
 */
#include "xmpp/xmpp_data_report.h"

void XMPPDataReport::addColumn(const QString& var, const QString& label)
{
    columns.append(var);
    if (!label.isEmpty())
        labels.insert(var, label);
}
