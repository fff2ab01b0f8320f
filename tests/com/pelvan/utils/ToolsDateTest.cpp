/*
 * Checks how dates and durations are turned into text. Dates are built through GameCalendar and
 * passed to Tools.dateFormat with a token pattern; durations are whole seconds passed to the
 * several time helpers. Most cases sit in small tables, and the failing input is streamed as a
 * hint. The unit words D, H, M, S, m, "now" and " o'clock" in the expected texts are those the
 * shared fixture sets.
 */
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/errors/TypeError.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <limits>

using com::pelvan::utils::GameCalendar;
using com::pelvan::utils::Tools;
using platform::Value;

namespace {

using DateTest = ToolsFixture;

// Months count from zero, so 0 is January and 11 is December; days count from one.
Value dateOf(int year, int month, int day, int h = 0, int m = 0, int s = 0) {
    return Value::date(static_cast<double>(GameCalendar::instant(year, month, day, h, m, s)));
}

TEST_F(DateTest, DateFormatTokens) {
    const Value tue = dateOf(2014, 0, 14, 9, 5, 7);   // Tuesday 14 January 2014
    // The weekday number starts with Sunday as 1, so Tuesday gives 3, or 03 when doubled. The hour
    // word is appended where the pattern ends in H, even in "x H", whose lone H stays text.
    // Letters that form no token, as in "Y q", are copied.
    const struct { const char* format; const char* expected; } cases[] = {
        {"YYYY-MM-DD HH:NN:SS", "2014-01-14 09:05:07"},
        {"YY", "14"},
        {"MMM", "Jan"},
        {"M/D", "1/14"},
        {"EEE", "Tue"},
        {"EEEE", "TuesDay"},
        {"EE E", "03 3"},
        {"A L", "AM 9"},
        {"HH", "09 o'clock"},
        {"x H", "x H o'clock"},
        {"", ""},
        {"Y q", "Y q"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::dateFormat(tue, 8, c.format), c.expected) << c.format;
}

TEST_F(DateTest, DateFormatNeverRescansWhatItWrote) {
    // The month names contain token letters themselves: a second pass would take the M of "March"
    // for a month number or the A of "April" for the half of the day. Entries pair by index with
    // the formats below, so both lists must stay equally long.
    const struct { int month; const char* expected; } cases[] = {
        {2, "March 3"}, {3, "April AM"}, {4, "May"}, {7, "August"}, {11, "December 1"},
    };
    const char* formats[] = {"MMMM M", "MMMM A", "MMMM", "MMMM", "MMMM D"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Tools::dateFormat(dateOf(2020, cases[i].month, 1), 0, formats[i]), cases[i].expected) << formats[i];
    }
}

TEST_F(DateTest, DateFormatHourOverride) {
    const Value d = dateOf(2014, 0, 14, 9, 5, 7);
    // An override of 24 is printed as given, counts as PM and becomes 0 on the twelve-hour clock.
    // With -1 the hour of the date, 9, is used.
    EXPECT_EQ(Tools::dateFormat(d, 0, "HH A L", 24), "24 PM 0");
    EXPECT_EQ(Tools::dateFormat(d, 0, "HH A", 13), "13 PM");
    EXPECT_EQ(Tools::dateFormat(d, 0, "HH", -1), "09 o'clock");
}

TEST_F(DateTest, DateFormatFailures) {
    EXPECT_THROW(Tools::dateFormat(Value::null()), platform::errors::TypeError);
    EXPECT_THROW(Tools::dateFormat(Value(5)), platform::errors::TypeError);
    // An invalid date does not throw; its number tokens print NaN without padding.
    EXPECT_EQ(Tools::dateFormat(Value::date(std::numeric_limits<double>::quiet_NaN()), 0, "YYYY-MM x"), "NaN-NaN x");
}

TEST_F(DateTest, Durations) {
    // 3725 is 3600 + 2 * 60 + 5. Hours can pass 24, and negative input counts as zero. Hiding the
    // hours works below one hour only: 125 gives "2:05", but 3725 still shows its hour.
    const struct { std::int32_t t; bool showHours; bool showS; const char* expected; } formats[] = {
        {3725, true, true, "01:02:05"}, {90000, true, true, "25:00:00"}, {-5, true, true, "00:00:00"},
        {125, false, true, "2:05"},     {125, true, false, "00:02:00"},  {3725, false, true, "01:02:05"},
    };
    for (const auto& c : formats) EXPECT_EQ(Tools::timeFormat(c.t, c.showHours, c.showS), c.expected) << c.t;

    // 90061 is one day, hour, minute and second. The flag puts the seconds in brackets; without it
    // they are dropped unless they are all there is.
    const struct { std::int32_t t; bool needS; const char* expected; } all[] = {
        {0, true, "now"},           {0, false, "0S"},           {90061, true, "1D1H1M[1]S"},
        {86400, true, "1D0H0M[0]S"}, {86400, false, "1D0H0M"},   {61, true, "1M[1]S"},
        {5, true, "[5]S"},          {5, false, "5S"},           {3600, true, "1H0M[0]S"},
        {-7, true, "now"},
    };
    for (const auto& c : all) EXPECT_EQ(Tools::timeFormatAll(c.t, c.needS), c.expected) << c.t;

    EXPECT_TRUE(Tools::timeDay(86399).isNull());
    EXPECT_EQ(Tools::timeDay(86400).toString(), "1D");

    EXPECT_EQ(Tools::timeFormatToDate(59), "0m");
    EXPECT_EQ(Tools::timeFormatToDate(90000), "1D1H0m");
    // The flag folds days into hours: 90000 / 3600 = 25.
    EXPECT_EQ(Tools::timeFormatToDate(90000, true), "25H0m");
    EXPECT_EQ(Tools::timeFormatToDate(3660), "1H1m");

    // Just the largest unit is kept and the remainder cut, so 3599 is 59M.
    EXPECT_EQ(Tools::timeToFormatShort(3599), "59M");
    EXPECT_EQ(Tools::timeToFormatShort(3600), "1H");
    EXPECT_EQ(Tools::timeToFormatShort(59), "59S");
    EXPECT_EQ(Tools::timeToFormatShort(-3), "-3S");
}

}  // namespace
