inline constexpr std::string_view kTextIdsNotInLookups[] = {
    // The welfare draw's title.
    "20146",
};
