#include "VNetText.h"

QString VNetText::stripUrlScheme(QString url)
{
    if (url.startsWith(QLatin1String("https://")))
        return url.mid(8);
    if (url.startsWith(QLatin1String("http://")))
        return url.mid(7);
    return url;
}
