# Read by ctest before it runs any test: the players, tools and hosts the tests start print their
# debug lines too (start-up diagnostics, level loads, the game's informational logs), which many
# checks read. A plain start of the player prints none of them.
set(ENV{NORVO_VERBOSE} 1)
