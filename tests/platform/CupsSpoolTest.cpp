// The spooler's answer: one rule for a job handed over raw and one the driver sends.
#include <gtest/gtest.h>

#include <cups/ipp.h>

#include "platform/CupsSpool.h"

namespace cups_spool_test {

// IPP success codes run from 0x0000 to 0x00FF, so 0x00FF, the last of them, must be taken;
// redirection, client and server errors, and the CUPS invalid marker must not.
TEST(CupsSpool, EverySuccessfulOkStatusIsTakenAndErrorsAreNot)
{
    const struct {
        int status;
        bool taken;
    } cases[] = {
        {IPP_STATUS_OK, true},
        {IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED, true},
        {IPP_STATUS_OK_CONFLICTING, true},
        {IPP_STATUS_OK_EVENTS_COMPLETE, true},
        {0x00FF, true},
        {IPP_STATUS_REDIRECTION_OTHER_SITE, false},
        {IPP_STATUS_ERROR_BAD_REQUEST, false},
        {IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS, false},
        {IPP_STATUS_ERROR_INTERNAL, false},
        {IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, false},
        {IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED, false},
        {IPP_STATUS_CUPS_INVALID, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(morvak::IppStatusTaken(c.status), c.taken) << ippErrorString(static_cast<ipp_status_t>(c.status));
}

}  // namespace cups_spool_test
