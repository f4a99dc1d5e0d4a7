# Every C++ file is kept as .clang-format makes it. Needs git and
# clang-format (scripts/setup).
add_test(NAME format.check COMMAND bash ${PROJECT_SOURCE_DIR}/tools/format/check-format.sh)
