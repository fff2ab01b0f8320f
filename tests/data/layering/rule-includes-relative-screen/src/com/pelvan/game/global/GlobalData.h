// Plain game state beside the rule, included by its bare name.
