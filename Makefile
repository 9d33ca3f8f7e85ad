.PHONY: run test bench sanitize
# RUN_ARGS go to the player, e.g. RUN_ARGS="build/tools/Player/StartupData/Data --frames 300" for the
# start-up sample.
run:
	@scripts/run $(RUN_ARGS)
test:
	@scripts/test
bench:
	@NORVO_BUILD_DIR=build-bench scripts/build -DCMAKE_BUILD_TYPE=Release -DNORVO_BUILD_BENCH=ON -DNORVO_BUILD_TESTS=OFF
	@status=0; bench/run-all build-bench || status=$$?; bench/compare build-bench || status=$$?; exit $$status
sanitize:
	@scripts/sanitize
