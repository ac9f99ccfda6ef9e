/*
 * Answers 32 for either icon dimension and 0 for any other metric.
 */
#include "platform/Win.h"

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXICON:
    case SM_CYICON:
        return 32;
    default:
        return 0;
    }
}
