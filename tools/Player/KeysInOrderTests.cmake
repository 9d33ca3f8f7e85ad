# The player's tests of keys and typing that come within one frame, one row a test.
norvo_player_test_table("${replay_dir}/KeysInOrder.table")
