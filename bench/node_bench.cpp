// Per-frame cost of the director updating many nodes that each run a repeat-forever sequence
// of moves: what a screen full of swimming fish costs before anything is drawn.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

engine::Scene* sceneOfMovingNodes(int count) {
    engine::Random& random = engine::Random::shared();
    auto* scene = engine::Scene::create();
    for (int i = 0; i < count; ++i) {
        auto* node = engine::Node::create();
        node->setPosition(random.nextFloat() * 640, random.nextFloat() * 1136);
        // Different lengths, so the sequences do not all switch on the same frame.
        float duration = 0.5f + random.nextFloat();
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveBy::create(duration, {40, 10}),
                                      engine::MoveBy::create(duration, {-40, -10})})));
        scene->addChild(node);
    }
    return scene;
}

void BM_UpdateMovingNodes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Random::shared().seed(1);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    engine::Scene* scene = sceneOfMovingNodes(count);
    director->runWithScene(scene);
    director->mainLoop(0);
    engine::Node* probe = scene->getChildren().front();
    engine::Vec2 start = probe->getPosition();

    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) director->mainLoop(kFrame);
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - begin;

    if (probe->getPosition() == start) state.SkipWithError("the moves did not run");
    state.counters["ns_per_node"] =
        benchmark::Counter(elapsed.count() / count, benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = count;
    director->reset();
}

BENCHMARK(BM_UpdateMovingNodes)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
