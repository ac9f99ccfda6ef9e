/*
 * Gives CDialogEx its run-time record, with CDialog as base.
 */
#include "platform/CDialogEx.h"

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)
