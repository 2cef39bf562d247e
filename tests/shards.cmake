# How many processes each long-running test program is split into
# (GoogleTest's own sharding): about a minute of tests or less a shard, so
# that with two cores no single program holds up the end of the run.
set(ORIELWYN_SHARDS_test_game 6)
set(ORIELWYN_SHARDS_test_app 2)
set(ORIELWYN_SHARDS_test_sdl 2)
set(ORIELWYN_SHARDS_test_model 2)
