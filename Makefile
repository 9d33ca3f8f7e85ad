.PHONY: run test bench sanitize
run:
	@scripts/run
test:
	@scripts/test
bench:
	@NORVO_BUILD_DIR=build-bench scripts/build -DCMAKE_BUILD_TYPE=Release -DNORVO_BUILD_BENCH=ON -DNORVO_BUILD_TESTS=OFF
	@status=0; bench/run-all build-bench || status=$$?; bench/compare build-bench || status=$$?; exit $$status
sanitize:
	@scripts/sanitize
